#include "desktop/FormRemote.h"

#include "ui/Player1.h"
#include "ui/controls/CellText.h"

#include <QApplication>

#include <algorithm>

namespace desktop {

using mpris::PlaybackStatus;
using playlist::kPathColumn;
using playlist::kSlots;
using playlist::kTitleColumn;

namespace {

constexpr qint64 kMicrosecondsPerMs = 1000;
constexpr qint64 kMicrosecondsPerSecond = 1'000'000;

PlaybackStatus statusOf(const ui::Player& player)
{
    if (!player.DeviceOpen()) return PlaybackStatus::Stopped;
    switch (player.Mode()) {
    case media::DeviceMode::Playing: return PlaybackStatus::Playing;
    case media::DeviceMode::Paused: return PlaybackStatus::Paused;
    default: return PlaybackStatus::Stopped;  // open but stopped
    }
}

}  // namespace

mpris::Snapshot FormRemote::snapshot() const
{
    const ui::Player& player = *form_.Player;
    mpris::Snapshot s;
    s.status = statusOf(player);
    s.loop = form_.cbRepeat->isChecked();
    s.track = std::clamp(player.Tag, 1, kSlots);
    s.title = ui::displayText(form_.Title->cell(kTitleColumn, s.track));
    s.path = form_.Title->cell(kPathColumn, s.track);
    if (player.DeviceOpen()) {
        s.lengthUs = qint64{player.Length()} * kMicrosecondsPerMs;
        s.positionUs = qint64{player.Position()} * kMicrosecondsPerMs;
    }
    s.canPlay = !s.path.empty();
    s.canPause = s.status == PlaybackStatus::Playing;
    s.canSeek = player.DeviceOpen();
    s.canGoNext = filledSlotFrom(s.track + 1, +1) != 0;
    s.canGoPrevious = filledSlotFrom(s.track - 1, -1) != 0;
    return s;
}

bool FormRemote::playing() const { return statusOf(*form_.Player) == PlaybackStatus::Playing; }

int FormRemote::filledSlotFrom(int from, int step) const
{
    for (int slot = from; slot >= 1 && slot <= kSlots; slot += step) {
        if (!form_.Title->cell(kPathColumn, slot).empty()) return slot;
    }
    return 0;
}

// A click on Play while it is down would stop: Play only starts or resumes.
void FormRemote::play()
{
    asOneEvent([this] {
        if (!form_.btPlay->down()) form_.btPlay->click();
    });
}

void FormRemote::pause()
{
    asOneEvent([this] {
        if (playing()) form_.btPause->click();
    });
}

void FormRemote::playPause()
{
    if (playing())
        pause();
    else
        play();
}

void FormRemote::stop()
{
    asOneEvent([this] { form_.btStop->click(); });
}

// The current track is read before anything moves it: Stop makes the
// selected slot the current one.
void FormRemote::next()
{
    if (const int slot = filledSlotFrom(form_.Player->Tag + 1, +1)) playSlot(slot);
}

void FormRemote::previous()
{
    if (const int slot = filledSlotFrom(form_.Player->Tag - 1, -1)) playSlot(slot);
}

void FormRemote::playSlot(int slot)
{
    asOneEvent([this, slot] {
        if (form_.Player->DeviceOpen() || form_.btPlay->down()) form_.btStop->click();
        form_.sc_Track->scroll(ui::ScrollCode::ThumbPosition, slot - 1);
        form_.btPlay->click();
    });
}

void FormRemote::seek(qint64 offsetUs)
{
    if (!form_.Player->DeviceOpen()) return;
    const mpris::Snapshot now = snapshot();
    // Any offset a client sends, without overflow: no move goes before the start.
    const qint64 offset = std::clamp(offsetUs, -now.lengthUs, now.lengthUs);
    dragSeekBar(std::clamp(now.positionUs + offset, qint64{0}, now.lengthUs));
}

void FormRemote::advance()
{
    // A paused track goes on first, as only a playing track reaches its end.
    asOneEvent([this] {
        if (form_.btPause->down()) form_.btPause->click();
        form_.advance(nullptr);
    });
}

void FormRemote::setPosition(int track, qint64 positionUs)
{
    if (form_.Player->DeviceOpen() && track == form_.Player->Tag) dragSeekBar(positionUs);
}

// The bar counts whole seconds, so the position goes to its second.
void FormRemote::dragSeekBar(qint64 positionUs)
{
    const int second = static_cast<int>(positionUs / kMicrosecondsPerSecond);
    asOneEvent([this, second] {
        ui::ScrollBar& bar = *form_.scTime;
        bar.scroll(ui::ScrollCode::ThumbTrack, second);
        bar.scroll(ui::ScrollCode::ThumbPosition, second);
        bar.scroll(ui::ScrollCode::EndScroll, bar.position());
    });
}

void FormRemote::raise()
{
    if (form_.isMinimized()) form_.showNormal();
    form_.show();
    form_.QWidget::raise();
    form_.activateWindow();
}

// While a box is open the window takes no input, and the request is dropped
// as a click would be; a close check that is running is never started twice
// (app/CloseRequests.h).
void FormRemote::quit()
{
    if (!modalBoxOpen()) form_.close();
}

void FormRemote::setLoop(bool loop)
{
    if (!modalBoxOpen()) form_.cbRepeat->setChecked(loop);
}

void FormRemote::asOneEvent(const std::function<void()>& intent)
{
    if (!modalBoxOpen()) form_.guard().run(intent);
}

bool FormRemote::modalBoxOpen() { return QApplication::activeModalWidget() != nullptr; }

}  // namespace desktop
