#include "media/MediaPlayer.h"

#include "media/EndSignal.h"
#include "media/MediaSource.h"
#include "media/Stream.h"
#include "media/SynthHost.h"

#include <pthread.h>

#include <algorithm>

namespace media {
namespace {

constexpr auto kWatchInterval = std::chrono::milliseconds(100);

}  // namespace

MediaPlayer::MediaPlayer(OutputFactory outputFactory)
    : outputFactory_(std::move(outputFactory)),
      synth_(std::make_shared<SynthHost>(kOutputRate)),
      endSignal_(std::make_unique<EndSignal>())
{
    watcher_ = std::thread([this] { watch(); });
}

MediaPlayer::~MediaPlayer()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        sink_ = nullptr;
    }
    endSignal_->wake();
    watcher_.join();
    close();
}

void MediaPlayer::setNoticeSink(NoticeSink sink)
{
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void MediaPlayer::startSoundFontLoad() { synth_->startLoad(); }

void MediaPlayer::open(const std::string& path)
{
    close();
    auto source = openMediaSource(path, *synth_);
    ensureOutput();
    stream_ = std::make_unique<Stream>(std::move(source), *endSignal_);
    moveTo(0);
}

void MediaPlayer::close()
{
    if (!deviceOpen()) return;
    endGeneration(NoticeResult::Aborted, State::Closed);
    output_->setFeed(nullptr);
    stream_.reset();
}

void MediaPlayer::play()
{
    requireOpen();
    if (autoRewind_ && position() == length()) {
        endGeneration(NoticeResult::Superseded, State::Stopped);
        output_->setFeed(nullptr);
        moveTo(0);
    }
    startPlay();
}

void MediaPlayer::pause()
{
    requireOpen();
    switch (currentState()) {
    case State::Playing:
        endGeneration(NoticeResult::Aborted, State::Paused);
        output_->setFeed(nullptr);
        break;
    case State::Paused:
        startPlay();
        break;
    default:
        break;
    }
}

void MediaPlayer::seek(uint32_t ms)
{
    requireOpen();
    endGeneration(NoticeResult::Aborted, State::Stopped);
    output_->setFeed(nullptr);
    moveTo(std::min(ms, length()));
}

void MediaPlayer::setTimeFormatMilliseconds()
{
    // Lengths and positions are always milliseconds; the operation stays so
    // that callers state the format they rely on.
}

DeviceMode MediaPlayer::mode() const
{
    switch (currentState()) {
    case State::Closed: return DeviceMode::NotReady;
    case State::Playing: return DeviceMode::Playing;
    case State::Paused: return DeviceMode::Paused;
    case State::Stopped:
    case State::Ended: return DeviceMode::Stopped;
    }
    return DeviceMode::NotReady;
}

bool MediaPlayer::deviceOpen() const { return currentState() != State::Closed; }

uint32_t MediaPlayer::length() const
{
    requireOpen();
    return stream_->source().lengthMs();
}

uint32_t MediaPlayer::position() const
{
    std::lock_guard lock(mutex_);
    switch (state_) {
    case State::Closed: return 0;
    case State::Stopped: return stoppedAtMs_;
    case State::Ended: return stream_->source().lengthMs();
    case State::Paused: return streamPositionMs(0);
    case State::Playing: return streamPositionMs(output_->framesStillHeld());
    }
    return 0;
}

DeviceType MediaPlayer::deviceType() const
{
    return deviceOpen() ? stream_->source().deviceType() : DeviceType::None;
}

NoticeResult MediaPlayer::judge(const Notice& notice) const
{
    std::lock_guard lock(mutex_);
    if (notice.result != NoticeResult::Successful || notice.generation == generation_) return notice.result;
    if (generation_ - notice.generation < endedAs_.size()) return endedAs_[notice.generation % endedAs_.size()];
    return NoticeResult::Aborted;
}

// --- the owner's thread ---------------------------------------------------

MediaPlayer::State MediaPlayer::currentState() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

// With mutex_ held and a device open: where the stream is, never past the length.
uint32_t MediaPlayer::streamPositionMs(int framesStillHeld) const
{
    return std::min(stream_->source().lengthMs(), stream_->positionMs(framesStillHeld));
}

void MediaPlayer::requireOpen() const
{
    if (!deviceOpen()) throw EMCIDeviceError(kNoDeviceText);
}

// Opens the output on first use, and afresh after it was lost.
void MediaPlayer::ensureOutput()
{
    if (output_ && !output_->lost()) return;
    auto output = outputFactory_();
    std::lock_guard lock(mutex_);
    output_ = std::move(output);
}

// Ends the current generation in the same step as the state changes, so that
// the watcher never credits an end to a play that no longer runs. A play that
// is running gets its notice at once. Returns the state before.
MediaPlayer::State MediaPlayer::endGeneration(NoticeResult resultForRunningPlay, State next)
{
    Notice cut{resultForRunningPlay, 0};
    State before = State::Closed;
    {
        std::lock_guard lock(mutex_);
        before = state_;
        cut.generation = generation_;
        endedAs_[generation_ % endedAs_.size()] = resultForRunningPlay;
        ++generation_;
        state_ = next;
    }
    if (before == State::Playing) send(cut);
    return before;
}

void MediaPlayer::startPlay()
{
    if (output_->lost()) {
        failPlay();
        return;
    }
    if (endGeneration(NoticeResult::Superseded, State::Playing) == State::Playing) return;  // the stream goes on
    // Attached afresh, also when the end came just before (the stream is then
    // still attached), so that an end already handed over is posted again.
    output_->setFeed(nullptr);
    stream_->prepareToAttach();
    output_->setFeed(stream_.get());
}

// A play or resume that cannot sound: silent, no notice; the device is then
// stopped where it was.
void MediaPlayer::failPlay()
{
    std::lock_guard lock(mutex_);
    if (state_ == State::Paused) {
        stoppedAtMs_ = streamPositionMs(0);
        state_ = State::Stopped;
    }
}

void MediaPlayer::moveTo(uint32_t ms)
{
    const uint64_t cue = ++nextCue_;
    stream_->reposition(ms, cue);
    std::lock_guard lock(mutex_);
    state_ = State::Stopped;
    cue_ = cue;
    stoppedAtMs_ = ms;
}

// --- the watcher thread ---------------------------------------------------

void MediaPlayer::watch()
{
    pthread_setname_np(pthread_self(), "tonvale-watch");
    for (;;) {
        uint64_t cue = 0;
        const bool ended = endSignal_->wait(kWatchInterval, cue);
        {
            std::lock_guard lock(mutex_);
            if (quit_) return;
        }
        if (ended) onEndHanded(cue);
        checkOutput();
        pauseOutputWhenIdle();
    }
}

// The period holding the last frame has gone to the output and sounds from
// now on: the play has reached its end. Reporting it now, rather than once
// that period has played out, leaves the owner the whole period to start the
// next track, so that it follows without a gap of more than one period.
void MediaPlayer::onEndHanded(uint64_t cue)
{
    Notice done{NoticeResult::Successful, 0};
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Playing || cue != cue_) return;
        state_ = State::Ended;
        done.generation = generation_;
    }
    send(done);
}

// A lost output ends the play with a failure; the device stays open, stopped.
void MediaPlayer::checkOutput()
{
    Notice failed{NoticeResult::Failure, 0};
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Playing || !output_->lost()) return;
        stoppedAtMs_ = streamPositionMs(0);
        state_ = State::Stopped;
        failed.generation = generation_;
    }
    send(failed);
}

// Idle for two checks in a row (100 to 200 ms): the output is paused, which a
// track change, taking a few milliseconds, never is. An ended stream, which
// only gives silence now, is detached first. Lock order: mutex_, then the
// output's own lock.
void MediaPlayer::pauseOutputWhenIdle()
{
    std::lock_guard lock(mutex_);
    idleWatches_ = state_ == State::Playing ? 0 : idleWatches_ + 1;
    if (idleWatches_ < 2 || !output_) return;
    if (state_ == State::Ended) output_->setFeed(nullptr);
    output_->pauseIfIdle();
}

// Any thread, no lock held: hands a notice to the owner's sink.
void MediaPlayer::send(Notice notice)
{
    NoticeSink sink;
    {
        std::lock_guard lock(mutex_);
        sink = sink_;
    }
    if (sink) sink(notice);
}

}  // namespace media
