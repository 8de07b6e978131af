#include "ui/MediaKeys.h"

#include "ui/form/Player1.h"

#include <QApplication>
#include <QKeyEvent>

namespace ui {

MediaKeys::MediaKeys(TForm1& form) : form_(form), gestures_(form) { qApp->installEventFilter(this); }

// A key goes to the focused widget of the active window: one of the form's
// while the form has the focus; a box's own while a box is open.
bool MediaKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &form_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    void (Gestures::*gesture)() = nullptr;
    switch (key->key()) {
    case Qt::Key_MediaPlay: gesture = &Gestures::play; break;
    case Qt::Key_MediaPause: gesture = &Gestures::pause; break;
    case Qt::Key_MediaStop: gesture = &Gestures::clickStop; break;
    case Qt::Key_MediaTogglePlayPause: gesture = &Gestures::playPause; break;
    default: return false;
    }
    // A held key acts once.
    if (!key->isAutoRepeat()) (gestures_.*gesture)();
    return true;
}

}  // namespace ui
