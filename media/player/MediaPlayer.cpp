#include "media/player/MediaPlayer.h"

#include "media/player/Stream.h"
#include "media/player/WatchSignal.h"
#include "media/sources/MidiLoudness.h"
#include "media/sources/OpenLeveledSource.h"
#include "media/sources/SynthHost.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>

namespace media {
namespace {

constexpr const char* kOutputLostText = "the audio output was lost";

std::string firstSoundLate(std::chrono::milliseconds limit)
{
    return "its first sound was not ready within " + limitInWords(limit);
}

// Why the stream could not be made ready: what its source raised, or that
// its feeder did not answer within `limit`.
std::string repositionFailure(const std::string& path, const Stream& stream, std::chrono::milliseconds limit)
{
    const std::string why = stream.failed() ? stream.failure() : firstSoundLate(limit);
    return "\"" + path + "\" cannot be played: " + why;
}

// The files' own sources, a MIDI song at its level; the songs' loudness is
// kept for as long as the opener lives.
SourceOpener openAtLevel()
{
    auto loudness = std::make_shared<MidiLoudness>();
    return [loudness](const std::string& path, SynthHost& synth) {
        return openLeveledMediaSource(path, synth, loudness);
    };
}

}  // namespace

MediaPlayer::MediaPlayer(OutputFactory outputFactory) : MediaPlayer(std::move(outputFactory), nullptr) {}

MediaPlayer::MediaPlayer(OutputFactory outputFactory, SourceOpener openSource, EngineLimits limits)
    : outputFactory_(std::move(outputFactory)),
      openSource_(openSource ? std::move(openSource) : openAtLevel()),
      limits_(limits),
      synth_(std::make_unique<SynthHost>(kOutputRate)),
      signal_(std::make_shared<WatchSignal>())
{
    watcher_ = std::thread([this] { watch(); });
    ahead_ = std::thread([this] { openAhead(); });
}

MediaPlayer::~MediaPlayer()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        sink_ = nullptr;
    }
    signal_->wake();
    aheadChanged_.notify_all();
    watcher_.join();
    ahead_.join();
    closeDevice();
}

void MediaPlayer::startSoundFontLoad() { synth_->startLoad(); }

bool MediaPlayer::soundFontLoadStarted() const { return synth_->loadStarted(); }

void MediaPlayer::setNoticeSink(NoticeSink sink)
{
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void MediaPlayer::open(const std::string& path, const std::string& streamName)
{
    const std::optional<Notice> cut = closeDevice();
    streamName_ = streamName;
    try {
        std::unique_ptr<Source> source = openSource_(path, *synth_);
        source->prepareToStart();
        auto stream = std::make_unique<Stream>(std::move(source), signal_, limits_.answer, gain_);
        ensureOutput();
        {
            std::lock_guard lock(mutex_);
            stream_ = std::move(stream);
            state_ = State::Stopped;
        }
        if (!moveTo(0)) throw EMCIDeviceError(repositionFailure(path, *stream_, limits_.answer));
    } catch (...) {
        closeDevice();
        send(cut);
        throw;
    }
    send(cut);
}

void MediaPlayer::close() { send(closeDevice()); }

void MediaPlayer::setNext(const std::string& path)
{
    std::lock_guard lock(mutex_);
    const State now = stateNow();
    if (now == State::Closed || now == State::WentOn || path == nextPath_) return;
    nextPath_ = path;
    stream_->offerNext(nullptr);
    askAhead();
}

bool MediaPlayer::nextReady() const
{
    std::lock_guard lock(mutex_);
    return !nextPath_.empty() && aheadOffered_ == nextRequest_;
}

bool MediaPlayer::wentOnTo(const Notice& ended, const std::string& path)
{
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        noteSeam();
        // A file gone since it was opened ahead fails as its open would.
        taken = state_ == State::WentOn && ended.generation == generation_ && !path.empty() &&
                path == nextPath_ && !stream_->failed() && output_ && !output_->lost() &&
                ::access(path.c_str(), F_OK) == 0;
        if (taken) {
            endedAs_[generation_ % endedAs_.size()] = NoticeResult::Successful;
            ++generation_;
            state_ = State::Playing;
            stream_->takeSeam();
            nextPath_.clear();
            ++nextRequest_;
        }
    }
    send(std::nullopt);
    return taken;
}

void MediaPlayer::play()
{
    requireOpen();
    std::optional<Notice> cut;
    if (autoRewind_ && position() == length()) {
        cut = detachAs(NoticeResult::Superseded, State::Stopped);
        if (moveTo(0)) {
            const auto superseded = startPlay();
            if (!cut) cut = superseded;
        }
    } else {
        cut = startPlay();
    }
    send(cut);
}

void MediaPlayer::pause()
{
    requireOpen();
    switch (currentState()) {
    case State::Playing: send(detachAs(NoticeResult::Aborted, State::Paused)); break;
    case State::Paused: send(startPlay()); break;
    default: break;
    }
}

void MediaPlayer::seek(uint32_t ms)
{
    requireOpen();
    const std::optional<Notice> cut = detachAs(NoticeResult::Aborted, State::Stopped);
    moveTo(std::min(ms, length()));  // a source that fails leaves the device stopped, silently
    send(cut);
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
    case State::Ended:
    case State::WentOn: return DeviceMode::Stopped;
    }
    return DeviceMode::NotReady;
}

bool MediaPlayer::deviceOpen() const { return currentState() != State::Closed; }

uint32_t MediaPlayer::length() const
{
    requireOpen();
    return stream_->lengthMs();
}

uint32_t MediaPlayer::position() const
{
    std::lock_guard lock(mutex_);
    switch (stateNow()) {
    case State::Closed: return 0;
    case State::Stopped: return stoppedAtMs_;
    case State::Ended:
    case State::WentOn: return stream_->lengthMs();
    case State::Paused: return streamPositionMs(nullptr);
    case State::Playing: return streamPositionMs(output_.get());
    }
    return 0;
}

DeviceType MediaPlayer::deviceType() const { return deviceOpen() ? stream_->deviceType() : DeviceType::None; }

std::string MediaPlayer::playFailure() const
{
    std::lock_guard lock(mutex_);
    return playFailure_;
}

NoticeResult MediaPlayer::judge(const Notice& notice) const
{
    std::lock_guard lock(mutex_);
    if (notice.result != NoticeResult::Successful || notice.generation == generation_) return notice.result;
    if (generation_ - notice.generation < endedAs_.size())
        return endedAs_[notice.generation % endedAs_.size()];
    return NoticeResult::Aborted;
}

// --- the owner's thread ---------------------------------------------------

MediaPlayer::State MediaPlayer::currentState() const
{
    std::lock_guard lock(mutex_);
    return stateNow();
}

void MediaPlayer::requireOpen() const
{
    if (!deviceOpen()) throw EMCIDeviceError(kNoDeviceText);
}

// Opens the output when there is none (first use, closed while idle) or it
// was lost. Raises EMCIDeviceError when none can be opened.
void MediaPlayer::ensureOutput()
{
    std::lock_guard outputs(outputMutex_);
    {
        std::lock_guard lock(mutex_);
        if (output_ && !output_->lost()) return;
        detachFeed();
    }
    std::shared_ptr<AudioOutput> fresh = outputFactory_(streamName_);
    std::lock_guard lock(mutex_);
    periodFrames_ = fresh->periodFrames();
    std::swap(output_, fresh);  // the lost one, if any, is closed on the way out
    markIdle();
}

// Ends the running play, if any, as `result`, and detaches the stream; the
// notice for that play is the caller's to send.
std::optional<Notice> MediaPlayer::detachAs(NoticeResult result, State next)
{
    std::lock_guard lock(mutex_);
    noteSeam();
    std::optional<Notice> cut = endGeneration(result, next);
    detachFeed();
    return cut;
}

// Ends the play, detaches the feed and ends the stream; the notice for a
// play that was running is the caller's to send.
std::optional<Notice> MediaPlayer::closeDevice()
{
    std::unique_ptr<Stream> closing;
    std::optional<Notice> cut;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Closed) return std::nullopt;
        noteSeam();
        cut = endGeneration(NoticeResult::Aborted, State::Closed);
        detachFeed();
        closing = std::move(stream_);
        nextPath_.clear();
        ++nextRequest_;
    }
    closing.reset();  // joins the feeder, or gives up on one that does not answer
    needsReposition_ = false;
    return cut;
}

// Attaches the stream to a working output, opening a fresh one if the
// output was lost or closed; one that cannot be had fails the play. A stream
// whose source failed, or whose feeder did not answer, is repositioned first.
// Returns the notice of a play this one supersedes.
std::optional<Notice> MediaPlayer::startPlay()
{
    try {
        ensureOutput();
    } catch (const EMCIDeviceError& e) {
        return failPlay(e.what());
    }
    std::optional<Notice> cut;
    if (needsReposition_ || stream_->failed()) {
        const uint32_t at = std::min(position(), length());
        cut = detachAs(NoticeResult::Superseded, State::Stopped);
        if (!moveTo(at)) return cut;
    }
    std::lock_guard lock(mutex_);
    noteSeam();
    if (state_ == State::WentOn) return cut;  // the media has just ended at a seam: its notice is on its way
    const std::optional<Notice> superseded = endGeneration(NoticeResult::Superseded, State::Playing);
    // The sound starts once the first frames are ready; the watcher fails
    // the play if they are not within the answer limit.
    if (!stream_->firstFramesReady()) {
        firstFramesDue_ = Clock::now() + limits_.answer;
        signal_->wake();
    }
    if (!feedAttached_) {
        // Attached afresh, so that the end, if it went out while detached,
        // is posted again.
        stream_->prepareToAttach();
        output_->setFeed(stream_.get());
        feedAttached_ = true;
    }
    return cut ? cut : superseded;
}

// A play or resume that cannot sound, for the reason `why`: silent; the
// device is then stopped where it was. A play that was running ends as failed.
std::optional<Notice> MediaPlayer::failPlay(const std::string& why)
{
    std::lock_guard lock(mutex_);
    noteSeam();
    if (state_ == State::Playing) return stopOnFailure(why);
    if (state_ == State::Paused) {
        stoppedAtMs_ = streamPositionMs(nullptr);
        state_ = State::Stopped;
    }
    return std::nullopt;
}

// Repositions the detached stream; the device is then stopped at `ms`. False
// when the source failed or the feeder did not answer: the next play tries again.
bool MediaPlayer::moveTo(uint32_t ms)
{
    const uint64_t cue = ++nextCue_;
    needsReposition_ = stream_->reposition(ms, cue, periodFrames_) != Stream::Readiness::Ready;
    std::lock_guard lock(mutex_);
    if (stream_->takeFollowerDropped()) askAhead();  // the file to follow is offered again
    state_ = State::Stopped;
    stoppedAtMs_ = ms;
    if (!needsReposition_) cue_ = cue;
    return !needsReposition_;
}

// Any thread, no lock held: hands a notice to the owner's sink, after the
// end at a seam if one was noted.
void MediaPlayer::send(const std::optional<Notice>& notice)
{
    NoticeSink sink;
    std::optional<Notice> seam;
    {
        std::lock_guard lock(mutex_);
        sink = sink_;
        seam = std::exchange(seamNotice_, std::nullopt);
    }
    if (!sink) return;
    if (seam) sink(*seam);
    if (notice) sink(*notice);
}

// --- with mutex_ held ------------------------------------------------------

// The state, with a seam the output has been handed and nobody has noted
// yet counted as noted: the media has ended there.
MediaPlayer::State MediaPlayer::stateNow() const
{
    return state_ == State::Playing && stream_->seamPending() ? State::WentOn : state_;
}

// The output has been handed the seam to the file that follows: the play
// has reached the end of its media, and its notice goes out with the next send.
void MediaPlayer::noteSeam()
{
    if (state_ != State::Playing || !stream_->seamPending()) return;
    stream_->noteSeam();
    seamNotice_ = Notice{NoticeResult::Successful, generation_};
    state_ = State::WentOn;
}

// The file to follow changed, or is to be opened again: the look-ahead opens it.
void MediaPlayer::askAhead()
{
    ++nextRequest_;
    if (nextPath_.empty()) return;
    aheadAsked_ = nextRequest_;
    aheadChanged_.notify_one();
}

// Where the stream is, never past the length; a device open.
uint32_t MediaPlayer::streamPositionMs(const AudioOutput* heldBy) const
{
    return std::min(stream_->lengthMs(), stream_->positionMs(heldBy));
}

// Ends the current generation in the same step as the state changes, so that
// the watcher never credits an end to a play that no longer runs. Returns
// the notice for a play that was running.
std::optional<Notice> MediaPlayer::endGeneration(NoticeResult resultForRunningPlay, State next)
{
    const State before = state_;
    const Notice cut{resultForRunningPlay, generation_};
    endedAs_[generation_ % endedAs_.size()] = resultForRunningPlay;
    ++generation_;
    state_ = next;
    firstFramesDue_.reset();
    if (next != State::Playing) markIdle();
    if (before != State::Playing) return std::nullopt;
    return cut;
}

// Nothing plays from now on: the watcher counts the idle time from here.
void MediaPlayer::markIdle()
{
    idleSince_ = Clock::now();
    signal_->wake();
}

// The running play cannot go on for the reason `why` (its source failed,
// its first frames did not come, the output was lost): the device stays
// open, stopped where the listener was.
std::optional<Notice> MediaPlayer::stopOnFailure(const std::string& why)
{
    playFailure_ = why;
    const uint32_t at = streamPositionMs(nullptr);
    std::optional<Notice> failed = endGeneration(NoticeResult::Failure, State::Stopped);
    stoppedAtMs_ = at;
    detachFeed();
    return failed;
}

// When it returns, the output no longer fills from the stream. Lock order:
// mutex_, then the output's own lock.
void MediaPlayer::detachFeed()
{
    if (output_ && feedAttached_) output_->setFeed(nullptr);
    feedAttached_ = false;
}

// --- the watcher thread ---------------------------------------------------

void MediaPlayer::watch()
{
    pthread_setname_np(pthread_self(), "tonvale-watch");
    for (;;) {
        const WatchSignal::Raised raised = signal_->wait(nextDeadline());
        std::optional<Notice> notice;
        {
            std::lock_guard lock(mutex_);
            if (quit_) return;
            noteSeam();
            const bool current = state_ == State::Playing;
            if (current && raised.has(WatchSignal::Ended) && raised.cueOf(WatchSignal::Ended) == cue_) {
                // The period holding the last frame has gone to the output
                // and sounds from now on. Reporting it now, rather than once
                // that period has played out, leaves the owner the whole
                // period to start the next track without a gap.
                notice = Notice{NoticeResult::Successful, generation_};
                state_ = State::Ended;
                detachFeed();
                markIdle();
            } else if (current && raised.has(WatchSignal::FeedFailed) && stream_->failed()) {
                notice = stopOnFailure(stream_->failure());
            } else if (current && raised.has(WatchSignal::OutputLost) && output_->lost()) {
                notice = stopOnFailure(kOutputLostText);
            } else if (current && firstFramesDue_ && Clock::now() >= *firstFramesDue_) {
                notice = judgeFirstFrames();
            }
        }
        closeOutputIfIdle();
        send(notice);
    }
}

// While playing: when the first frames are due, if they are awaited; else
// when the output is to be closed, if there is one.
std::optional<MediaPlayer::Clock::time_point> MediaPlayer::nextDeadline() const
{
    std::lock_guard lock(mutex_);
    if (state_ == State::Playing) return firstFramesDue_;
    if (!output_ || state_ == State::WentOn) return std::nullopt;
    return idleSince_ + limits_.idleClose;
}

// With mutex_ held, the first frames' limit passed: the play goes on if they
// are ready, else it fails as a render that did not answer.
std::optional<Notice> MediaPlayer::judgeFirstFrames()
{
    firstFramesDue_.reset();
    if (stream_->firstFramesReady()) return std::nullopt;
    stream_->giveUpOnFirstFrames();
    return stopOnFailure(firstSoundLate(limits_.answer));
}

// Nothing has played for the idle close limit: the output is closed (and its device
// with it, so that it no longer wakes the process); the next play opens it.
void MediaPlayer::closeOutputIfIdle()
{
    std::lock_guard outputs(outputMutex_);
    std::shared_ptr<AudioOutput> idle;
    {
        std::lock_guard lock(mutex_);
        if (!output_ || state_ == State::Playing || state_ == State::WentOn ||
            Clock::now() < idleSince_ + limits_.idleClose)
            return;
        detachFeed();
        idle = std::move(output_);
    }
}

// --- the look-ahead thread ------------------------------------------------

// Opens the file set to follow and offers it to the open stream, unless the
// file to follow has changed meanwhile. A file that cannot be opened is left
// out: nothing follows, and the owner's own open of it fails as it would.
void MediaPlayer::openAhead()
{
    pthread_setname_np(pthread_self(), "tonvale-ahead");
    std::unique_lock lock(mutex_);
    for (;;) {
        aheadChanged_.wait(lock, [&] { return quit_ || aheadAsked_ != aheadTaken_; });
        if (quit_) return;
        const uint64_t request = aheadTaken_ = aheadAsked_;
        const std::string path = nextPath_;
        lock.unlock();
        std::unique_ptr<Source> source;
        try {
            source = openSource_(path, *synth_);
            source->prepareToFollow();
        } catch (...) {
            source.reset();
        }
        lock.lock();
        if (source && request == nextRequest_ && stream_) {
            stream_->offerNext(std::move(source));
            aheadOffered_ = request;
        }
        if (source) {
            lock.unlock();
            source.reset();
            lock.lock();
        }
    }
}

}  // namespace media
