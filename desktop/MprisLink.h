#pragma once
// The main window on the desktop's media controls: the MPRIS service over
// the window, told of every change the window's events make. Made after the
// window and destroyed before it; UI thread only.

#include "desktop/FormRemote.h"
#include "mpris/Service.h"
#include "ui/controls/ScrollBar.h"

#include <QDBusConnection>

#include <functional>

namespace ui {
class TForm1;
}

namespace desktop {

class MprisLink {
public:
    // Without a bus (no session bus) the service stays off, which is no error.
    explicit MprisLink(ui::TForm1& form, QDBusConnection bus = QDBusConnection::sessionBus());
    ~MprisLink();
    MprisLink(const MprisLink&) = delete;
    MprisLink& operator=(const MprisLink&) = delete;

    mpris::Service& service() { return service_; }

private:
    // Seeked for every drag of the seek bar that sought, once at its end,
    // whether the user or a remote control made it.
    void watchSeekBar();

    ui::TForm1& form_;
    FormRemote remote_;
    mpris::Service service_;
    // The form's own handler of the seek bar, given back at the end.
    ui::ScrollEvent seekBarHandler_;
    // The window's own look after each event, run first and given back at the end.
    std::function<void()> formAfterEvent_;
    // A drag of the seek bar's thumb sought since the action began.
    bool sought_ = false;
};

}  // namespace desktop
