#include "desktop/MprisLink.h"

#include "ui/Player1.h"

#include <utility>

namespace desktop {

MprisLink::MprisLink(ui::TForm1& form, QDBusConnection bus)
    : form_(form),
      remote_(form),
      service_(remote_, std::move(bus))
{
    // Every handler and every tick ends in the guard: one place to look,
    // after the window's own look.
    formAfterEvent_ = std::move(form_.guard().afterEvent);
    form_.guard().afterEvent = [this] {
        if (formAfterEvent_) formAfterEvent_();
        service_.refresh();
    };
    // Repeat has no handler of its own.
    QObject::connect(form_.cbRepeat, &QCheckBox::toggled, &service_, [this] { service_.refresh(); });
    watchSeekBar();
}

MprisLink::~MprisLink()
{
    form_.guard().afterEvent = std::move(formAfterEvent_);
    form_.scTime->OnScroll = std::move(seekBarHandler_);
}

void MprisLink::watchSeekBar()
{
    seekBarHandler_ = std::move(form_.scTime->OnScroll);
    form_.scTime->OnScroll = [this](QObject* Sender, ui::ScrollCode Code, int& ScrollPos) {
        seekBarHandler_(Sender, Code, ScrollPos);
        if (Code == ui::ScrollCode::ThumbTrack && form_.Player->DeviceOpen()) sought_ = true;
        if (Code == ui::ScrollCode::EndScroll && std::exchange(sought_, false))
            service_.seeked(remote_.snapshot().positionUs);
    };
}

}  // namespace desktop
