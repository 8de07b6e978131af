#include "ui/Gestures.h"

#include "ui/controls/CellText.h"
#include "ui/form/Player1.h"

#include <QApplication>

#include <algorithm>

namespace ui {

using playlist::kPathColumn;
using playlist::kSlots;
using playlist::kTitleColumn;

void Gestures::clickPlay()
{
    asOneEvent([this] { form_.btPlay->click(); });
}

void Gestures::clickStop()
{
    asOneEvent([this] { form_.btStop->click(); });
}

void Gestures::clickPause()
{
    asOneEvent([this] { form_.btPause->click(); });
}

void Gestures::play()
{
    if (!state().playDown) clickPlay();
}

void Gestures::pause()
{
    if (state().transport == Transport::Playing) clickPause();
}

void Gestures::playPause()
{
    if (state().transport == Transport::Playing)
        clickPause();
    else
        play();
}

void Gestures::selectTrack(int slot)
{
    asOneEvent([this, slot] { form_.sc_Track->scroll(ScrollCode::ThumbPosition, slot - 1); });
}

void Gestures::playTrack(int slot)
{
    // One event for all three steps: an exception leaving one skips the rest.
    asOneEvent([this, slot] {
        if (form_.Player->DeviceOpen() || form_.btPlay->down()) form_.btStop->click();
        form_.sc_Track->scroll(ScrollCode::ThumbPosition, slot - 1);
        form_.btPlay->click();
    });
}

void Gestures::dragSeekBarTo(int second)
{
    asOneEvent([this, second] {
        ScrollBar& bar = *form_.scTime;
        bar.scroll(ScrollCode::ThumbTrack, second);
        bar.scroll(ScrollCode::ThumbPosition, second);
        // Read after the two scrolls, so the release reports where the bar stands, which need not
        // be `second`.
        bar.scroll(ScrollCode::EndScroll, bar.position());
    });
}

void Gestures::setRepeat(bool repeat)
{
    asOneEvent([this, repeat] { form_.cbRepeat->setChecked(repeat); });
}

void Gestures::endTrack()
{
    asOneEvent([this] {
        if (form_.btPause->down()) form_.btPause->click();
        form_.advance(nullptr);
    });
}

// A close check that is running is never started twice: its dialog is open.
void Gestures::close()
{
    if (!modalBoxOpen()) form_.close();
}

void Gestures::raise(const LaunchActivation& launch)
{
    if (form_.isMinimized()) form_.showNormal();
    form_.show();
    form_.QWidget::raise();
    QWidget* box = QApplication::activeModalWidget();
    if (box) box->raise();
    activateForLaunch(box ? *box : form_, launch);
}

void Gestures::openFiles(const std::vector<std::string>& files)
{
    asOneEvent([this, &files] { form_.openGivenFiles(nullptr, files, MissingFile::ByName); });
}

bool Gestures::free() const { return !modalBoxOpen() && form_.guard().idle(); }

bool Gestures::ending() const { return form_.closing(); }

std::optional<OpenTrack> Gestures::openTrack() const
{
    const mediacontrol::Player& player = *form_.Player;
    if (!player.DeviceOpen()) return std::nullopt;
    return OpenTrack{player.Tag, player.Position(), player.Length()};
}

void Gestures::setVolume(double volume) { form_.Player->setVolume(volume); }

WindowState Gestures::state() const
{
    const mediacontrol::Player& player = *form_.Player;
    WindowState s;
    s.deviceOpen = player.DeviceOpen();
    if (s.deviceOpen && player.Mode() == media::DeviceMode::Playing) s.transport = Transport::Playing;
    if (s.deviceOpen && player.Mode() == media::DeviceMode::Paused) s.transport = Transport::Paused;
    s.track = std::clamp(player.Tag, 1, kSlots);
    s.title = displayText(form_.Title->cell(kTitleColumn, s.track));
    s.path = form_.Title->cell(kPathColumn, s.track);
    if (const std::optional<OpenTrack> open = openTrack()) {
        s.positionMs = open->positionMs;
        s.lengthMs = open->lengthMs;
    }
    s.repeat = form_.cbRepeat->isChecked();
    s.volume = player.Volume();
    s.playDown = form_.btPlay->down();
    s.pauseDown = form_.btPause->down();
    return s;
}

const playlist::TitleCells& Gestures::cells() const { return form_.Title->cells(); }

void Gestures::asOneEvent(const std::function<void()>& gesture)
{
    // A dropped gesture never reaches the guard, so no eventEnded follows it.
    if (!modalBoxOpen()) form_.guard().run(gesture);
}

bool Gestures::modalBoxOpen() { return QApplication::activeModalWidget() != nullptr; }

}  // namespace ui
