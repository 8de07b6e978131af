#include "ui/controls/ControlEvents.h"

#include <QMouseEvent>
#include <QWidget>

namespace ui {

void raiseMouseEvent(const MouseEvent& event, QWidget* control, const QMouseEvent& e)
{
    if (!event) return;
    const QPoint at = control->mapFromGlobal(e.globalPosition().toPoint());
    event(control, e.button(), ShiftState{e.modifiers(), e.buttons()}, at.x(), at.y());
}

}  // namespace ui
