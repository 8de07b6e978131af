#pragma once
// The events that the window's controls raise, with the parameters that the
// form's handlers take.
//
// Every event is raised synchronously on the UI thread. An event raised by
// user input comes from inside Qt's event delivery, which cannot carry an
// exception: the form wraps each handler it assigns in its guard. An event
// raised by a call from code (setting the grid's row raises OnClick) lets the
// handler's exception out of that call, to the handler that made it.

#include <Qt>

#include <functional>

class QMouseEvent;
class QObject;
class QWidget;

namespace ui {

// The modifier keys and the mouse buttons held while a mouse event happens.
struct ShiftState {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
};

using NotifyEvent = std::function<void(QObject* Sender)>;

// Button is the button pressed or released; X and Y are the pointer's
// position in the control that raises the event.
using MouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, ShiftState Shift, int X, int Y)>;

// Raises `event`, when set, for the mouse event `e` of the left, right or
// middle button (other buttons raise nothing), with the position given in
// `control`'s coordinates.
void raiseMouseEvent(const MouseEvent& event, QWidget* control, const QMouseEvent& e);

}  // namespace ui
