/*
 * Passes a Qt mouse event on to a handler, filtered by button.
 */
#include "ui/controls/ControlEvents.h"

#include <QMouseEvent>
#include <QWidget>

namespace ui {

void raiseMouseEvent(const MouseEvent& event, QWidget* control, const QMouseEvent& e)
{
    const Qt::MouseButton button = e.button();
    if (!event || (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton))
        return;
    // The event may have reached another widget, so its position goes through screen coordinates.
    const QPoint at = control->mapFromGlobal(e.globalPosition().toPoint());
    event(control, button, ShiftState{e.modifiers(), e.buttons()}, at.x(), at.y());
}

}  // namespace ui
