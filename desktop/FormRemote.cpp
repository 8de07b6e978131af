/*
 * Translates between the remote control's terms, microseconds and track numbers, and the window's
 * gestures, which work in milliseconds, whole seconds and slots. Reads take the window's state
 * afresh on each call, and nothing is cached here. Both kinds of seek end in dragSeekBar(), while
 * opening a URI and quitting go through the request queue instead of straight to the window.
 */
#include "desktop/FormRemote.h"

#include "desktop/RequestQueue.h"
#include "playlist/PlayOrder.h"
#include "ui/platform/FileUri.h"

#include <algorithm>

namespace desktop {

using mpris::PlaybackStatus;

namespace {

// Being 64-bit, it widens the products below: 2,200,000 ms, about 37 minutes, is 2,200,000,000 us,
// more than a 32-bit int holds.
constexpr qint64 kMicrosecondsPerMs = 1000;
constexpr qint64 kMicrosecondsPerSecond = 1'000'000;

PlaybackStatus statusOf(ui::Transport transport)
{
    switch (transport) {
    case ui::Transport::Playing: return PlaybackStatus::Playing;
    case ui::Transport::Paused: return PlaybackStatus::Paused;
    case ui::Transport::Stopped: break;
    }
    return PlaybackStatus::Stopped;
}

}  // namespace

mpris::Snapshot FormRemote::snapshot() const
{
    const ui::WindowState window = gestures_.state();
    mpris::Snapshot s;
    s.status = statusOf(window.transport);
    s.loop = window.repeat;
    s.volume = window.volume;
    s.track = window.track;
    s.title = window.title;
    s.path = window.path;
    s.lengthUs = window.lengthMs * kMicrosecondsPerMs;
    s.positionUs = window.positionMs * kMicrosecondsPerMs;
    s.canPlay = !s.path.empty();
    s.canPause = s.status == PlaybackStatus::Playing;
    s.canSeek = window.deviceOpen;
    // The same searches as in next() and previous(), so that what is announced matches what those
    // calls find; change them together.
    s.canGoNext = playlist::nearestFilledSlot(gestures_.cells(), s.track + 1, +1).has_value();
    s.canGoPrevious = playlist::nearestFilledSlot(gestures_.cells(), s.track - 1, -1).has_value();
    s.ending = gestures_.ending();
    return s;
}

qint64 FormRemote::positionUs() const
{
    const std::optional<ui::OpenTrack> open = gestures_.openTrack();
    return open ? open->positionMs * kMicrosecondsPerMs : 0;
}

void FormRemote::play() { gestures_.play(); }

void FormRemote::pause() { gestures_.pause(); }

void FormRemote::playPause() { gestures_.playPause(); }

void FormRemote::stop() { gestures_.clickStop(); }

// The current track is read before anything moves it: Stop makes the
// selected slot the current one.
void FormRemote::next()
{
    const ui::WindowState window = gestures_.state();
    // With no slot found nothing is played and the current track is left alone.
    if (const auto slot = playlist::nearestFilledSlot(gestures_.cells(), window.track + 1, +1))
        gestures_.playTrack(*slot);
}

void FormRemote::previous()
{
    const ui::WindowState window = gestures_.state();
    if (const auto slot = playlist::nearestFilledSlot(gestures_.cells(), window.track - 1, -1))
        gestures_.playTrack(*slot);
}

void FormRemote::seek(qint64 offsetUs)
{
    const std::optional<ui::OpenTrack> open = gestures_.openTrack();
    if (!open) return;
    const qint64 lengthUs = open->lengthMs * kMicrosecondsPerMs;
    // Any offset a client sends, without overflow: no move goes before the start.
    const qint64 offset = std::clamp(offsetUs, -lengthUs, lengthUs);
    // At 190 s of a 200 s track, an offset of +30 s gives 220 s, which is cut to 200 s; an offset
    // of -300 s is first cut to -200 s and then lands on 0.
    dragSeekBar(std::clamp(open->positionMs * kMicrosecondsPerMs + offset, qint64{0}, lengthUs));
}

void FormRemote::advance() { gestures_.endTrack(); }

void FormRemote::setPosition(int track, qint64 positionUs)
{
    const std::optional<ui::OpenTrack> open = gestures_.openTrack();
    // A position meant for a track that is no longer the open one is dropped, so it cannot move
    // its successor.
    if (open && track == open->slot) dragSeekBar(positionUs);
}

// The bar counts whole seconds, so the position goes to its second.
void FormRemote::dragSeekBar(qint64 positionUs)
{
    // The division drops the fraction: 61,900,000 us goes to second 61.
    gestures_.dragSeekBarTo(static_cast<int>(positionUs / kMicrosecondsPerSecond));
}

void FormRemote::raise() { gestures_.raise(); }

// While a box is open the request waits for it; a close check that is
// running is never started twice (app/CloseRequests.h).
void FormRemote::quit() { requests_.quit(); }

void FormRemote::setLoop(bool loop) { gestures_.setRepeat(loop); }

void FormRemote::openUri(const QUrl& uri)
{
    std::string path = ui::localPathOf(uri);
    // A URI without a local path is ignored silently: this method returns nothing to report it
    // with.
    if (!path.empty()) requests_.openFiles({std::move(path)});
}

void FormRemote::setVolume(double volume) { gestures_.setVolume(volume); }

}  // namespace desktop
