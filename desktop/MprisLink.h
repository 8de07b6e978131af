#pragma once
// The main window on the desktop's media controls: the MPRIS service over
// the window, told of every change the window's events make. Made after the
// window and destroyed before it (the service reads the window); its
// connections to the window end with it. UI thread only.

#include "desktop/FormRemote.h"
#include "mpris/Service.h"

#include <QDBusConnection>

namespace ui {
class TForm1;
}

namespace desktop {

class MprisLink {
public:
    // Without a bus (no session bus) the service stays off, which is no error.
    // OpenUri and Quit go to `requests` (RequestQueue.h).
    MprisLink(ui::TForm1& form, RequestQueue& requests, QDBusConnection bus = QDBusConnection::sessionBus());
    MprisLink(const MprisLink&) = delete;
    MprisLink& operator=(const MprisLink&) = delete;

    mpris::Service& service() { return service_; }

private:
    FormRemote remote_;
    mpris::Service service_;
};

}  // namespace desktop
