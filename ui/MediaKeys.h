#pragma once
// The keyboard's media keys on the main window: Play, Pause, Stop and
// Play/Pause act as the desktop's media controls do (Gestures::play, pause,
// playPause, clickStop) while the window has the focus and no box of the
// program is open. A desktop that takes the keys for itself reaches the
// window over MPRIS instead. They are no accelerator keys of the window's
// controls, and no other key changes. UI thread only.

#include "ui/Gestures.h"

#include <QObject>

namespace ui {

class MediaKeys : public QObject {
public:
    // Watches the key presses of `form`'s widgets; `form` outlives it.
    explicit MediaKeys(TForm1& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& form_;
    Gestures gestures_;
};

}  // namespace ui
