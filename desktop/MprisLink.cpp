#include "desktop/MprisLink.h"

#include "ui/form/Player1.h"

#include <utility>

namespace desktop {

MprisLink::MprisLink(ui::TForm1& form, RequestQueue& requests, QDBusConnection bus)
    : remote_(form, requests),
      service_(remote_, std::move(bus))
{
    // Every handler and every tick ends an event: one place to look, after
    // the window's own look. Each connection ends with the service.
    const auto refresh = [this] { service_.refresh(); };
    QObject::connect(&form, &ui::TForm1::eventEnded, &service_, refresh);
    QObject::connect(&form, &ui::TForm1::repeatChanged, &service_, refresh);
    // Seeked once at the end of each drag of the seek bar that sought,
    // whether the user or a remote control made it.
    QObject::connect(&form, &ui::TForm1::seekDragEnded, &service_,
                     [this] { service_.seeked(remote_.positionUs()); });
}

}  // namespace desktop
