#include "media/player/Stream.h"

#include "media/MediaError.h"
#include "media/player/FrameRing.h"
#include "media/player/OutputProgress.h"
#include "media/player/Semaphore.h"
#include "media/sources/FullScale.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace media {
namespace {

constexpr int kChunkFrames = kRenderChunkFrames;
// The feeder sleeps once less than a chunk is free, and is woken only when
// the ring is at least half free again: a few wake-ups a second.
constexpr size_t kWakeFeederAt = Stream::kRingFrames / 2;
constexpr auto kAwaitLimit = std::chrono::seconds(10);

struct Reposition {
    uint32_t ms;
    uint64_t cue;
    int prefillFrames;  // rendered before the answer, so that the first period is ready
};

}  // namespace

struct Stream::Shared {
    Shared(std::unique_ptr<Source> s, std::shared_ptr<WatchSignal> w)
        : source(std::move(s)),
          signal(std::move(w)),
          ring(kRingFrames)
    {
    }

    std::unique_ptr<Source> source;    // used by the feeder only
    std::unique_ptr<Source> follower;  // feeder: to follow `source` at its end
    std::unique_ptr<Source> previous;  // feeder: the source before a seam, until the seam is taken
    const std::shared_ptr<WatchSignal> signal;
    FrameRing ring;

    // Guarded by mutex: the feeder's commands and what the owner waits for.
    std::mutex mutex;
    std::condition_variable changed;
    bool quit = false;
    std::optional<Reposition> pending;
    std::optional<std::unique_ptr<Source>> offered;  // a follower (or none) for the feeder to take
    uint64_t answeredCue = 0;                        // the last reposition the feeder has applied or failed
    int prefillFrames = 0;                           // of the last one applied: what its first frames are
    bool feederDone = false;
    std::string failure;

    Semaphore wakeFeeder;  // posted by fill(), by commands and when a load the source waits for is done
    std::function<void()> wakeWhenLoaded;  // set by the feeder as it starts

    // Set by the feeder at a reposition (the stream detached) and when it renders.
    std::atomic<uint64_t> cue{0};
    std::atomic<int64_t> produced{0};  // frames rendered since the reposition, counted before they are pushed
    std::atomic<bool> sourceEnded{true};
    std::atomic<bool> failed{false};
    // The first frames from the reposition are in the ring (or none will
    // come): until then fill() hands over silence only, so that the sound
    // starts with a whole period. Set with mutex held, for its waiters.
    std::atomic<bool> firstFramesIn{false};

    // Written by fill(), or by the owner while detached.
    OutputProgressRecord outputProgress;
    std::atomic<int64_t> handed{0};  // frames handed over since the reposition
    std::atomic<bool> endPosted{true};

    // Seams, counted since the stream was made: begun by the feeder, handed
    // over by fill(), noted and taken by the player. All four are equal
    // again after a reposition, which drops a seam not taken.
    std::atomic<uint32_t> seamsBegun{0};
    std::atomic<uint32_t> seamsHanded{0};
    std::atomic<uint32_t> seamsNoted{0};
    std::atomic<uint32_t> seamsTaken{0};
    // Set by the feeder as a seam begins.
    std::atomic<int64_t> seamAt{0};  // the follower's first frame, counted as `produced`
    std::atomic<uint32_t> seamLengthMs{0};
    std::atomic<DeviceType> seamType{DeviceType::None};
    std::atomic<bool> followerDropped{false};

    // Feeder thread: the source raised. The watcher is told when the
    // failure may cut a play short (not in a reposition, which the owner awaits).
    void fail(const char* what, bool tellWatcher)
    {
        {
            std::lock_guard lock(mutex);
            failure = what && *what ? what : kUnknownErrorText;
            failed.store(true, std::memory_order_release);
            firstFramesIn.store(true, std::memory_order_release);
        }
        changed.notify_all();
        if (tellWatcher) signal->post(WatchSignal::FeedFailed, cue.load());
    }

    // Feeder thread: runs a step of the source; false when it raised.
    template <class Step>
    bool guarded(Step&& step, bool tellWatcher)
    {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            fail(e.what(), tellWatcher);
        } catch (...) {
            fail(nullptr, tellWatcher);
        }
        return false;
    }

    // Feeder thread, no fill() in progress (the stream is detached). Answered
    // once the source has moved: its first frames follow in the feed's loop.
    void applyReposition(const Reposition& to)
    {
        dropTakenPrevious();
        if (previous) {
            // A seam not taken: the source before it is the one that moves,
            // and the follower that had begun is dropped with its frames.
            source = std::move(previous);
            source->setFollower(nullptr);
            const uint32_t taken = seamsTaken.load();
            seamsBegun = seamsHanded = seamsNoted = taken;
            followerDropped = true;
        }
        failed = false;
        sourceEnded = true;  // nothing to render unless the seek succeeds
        firstFramesIn = false;
        if (guarded([&] { source->seekMs(to.ms); }, false)) {
            ring.reset();
            cue = to.cue;
            produced = 0;
            handed = 0;
            outputProgress.store({0, 0, 0, {}, to.ms, seamsTaken.load()});
            endPosted = false;
            sourceEnded = false;
        }
        std::lock_guard lock(mutex);
        answeredCue = to.cue;
        prefillFrames = to.prefillFrames;
        changed.notify_all();
    }

    // Any thread: the first frames from the last reposition are rendered, or
    // none will come (the media ended first, or the source raised).
    bool firstFramesReady() const { return firstFramesIn.load(std::memory_order_acquire); }

    // Feeder thread: renders `frames` (at most a chunk) into the ring. The
    // source's end, or the seam to its follower, is made known before its
    // last frames go into the ring, so that the fill handing the last frame
    // over posts the end (no later fill may come: a pulled output stops
    // there, a device's next period would post it a period late).
    void renderChunk(float* chunk, int frames, bool tellWatcher)
    {
        int rendered = 0;
        if (!guarded([&] { rendered = source->render(chunk, frames); }, tellWatcher)) return;
        // Whatever the source made, nothing beyond full scale reaches the output.
        keepWithinFullScale(chunk, static_cast<size_t>(rendered) * kOutputChannels);
        const int64_t total = produced.fetch_add(rendered, std::memory_order_relaxed) + rendered;
        const bool ended = rendered < frames && !goOn();
        {
            // Under the lock, so that a waiter never sees the end without its last frames.
            std::lock_guard lock(mutex);
            if (ended) sourceEnded.store(true, std::memory_order_release);
            ring.push(chunk, static_cast<size_t>(rendered));
            if (ended || total >= prefillFrames) firstFramesIn.store(true, std::memory_order_release);
        }
        changed.notify_all();
    }

    // Feeder thread, at the source's end: the follower, if any, takes over
    // and renders on into the ring. False when nothing follows.
    bool goOn()
    {
        if (!follower) return false;
        bool started = false;
        try {
            started = follower->takeOver(*source);
        } catch (...) {
        }
        if (!started) {
            follower.reset();
            return false;
        }
        seamLengthMs = follower->lengthMs();
        seamType = follower->deviceType();
        seamAt = produced.load();
        previous = std::move(source);
        source = std::move(follower);
        seamsBegun.fetch_add(1, std::memory_order_release);
        return true;
    }

    // Feeder thread: takes the owner's offer of a follower (or of none). One
    // that comes after the source's last frame was rendered starts at once,
    // unless the output has been handed that frame; it follows an end made
    // as if nothing followed (flushed, faded), and carries nothing on.
    void accept(std::unique_ptr<Source> next)
    {
        dropTakenPrevious();
        if (next && (previous || failed)) {
            followerDropped = true;  // a seam is not taken yet
            return;
        }
        follower = std::move(next);
        if (!sourceEnded) {
            source->setFollower(follower.get());
        } else if (follower && !endPosted.load(std::memory_order_acquire) && goOn()) {
            std::lock_guard lock(mutex);
            sourceEnded.store(false, std::memory_order_release);
        } else if (follower) {
            follower.reset();
            followerDropped = true;
        }
    }

    // Feeder thread: the source before a seam goes once the seam is taken.
    void dropTakenPrevious()
    {
        if (previous && seamsTaken.load(std::memory_order_acquire) == seamsBegun.load()) previous.reset();
    }

    bool hasWork() const
    {
        return !sourceEnded.load() && !failed.load() && ring.writable() >= size_t{kChunkFrames};
    }
};

Stream::Stream(std::unique_ptr<Source> source, std::shared_ptr<WatchSignal> signal,
               std::chrono::milliseconds answerLimit, const OutputGain& gain)
    : deviceType_(source->deviceType()),
      lengthMs_(source->lengthMs()),
      answerLimit_(answerLimit),
      gain_(gain),
      shared_(std::make_shared<Shared>(std::move(source), std::move(signal)))
{
    // The feeder starts idle: nothing is rendered before the first reposition.
    feeder_ = std::thread(&Stream::feed, shared_);
}

Stream::~Stream()
{
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.quit = true;
    s.wakeFeeder.post();
    const bool givenUp = !answering_ || (firstFramesOverdue_.load() && !s.firstFramesReady());
    const auto limit = givenUp ? std::chrono::milliseconds(0) : answerLimit_;
    if (s.changed.wait_for(lock, limit, [&] { return s.feederDone; })) {
        lock.unlock();
        feeder_.join();
    } else {
        feeder_.detach();  // it ends when its source returns, and frees what it owns
    }
}

Stream::Readiness Stream::reposition(uint32_t ms, uint64_t cue, int prefillFrames)
{
    Shared& s = *shared_;
    const int prefill = std::clamp(prefillFrames, 1, static_cast<int>(s.ring.capacity() / 2));
    std::unique_lock lock(s.mutex);
    // A feeder still in the render that missed its first frames' limit
    // would not answer either: the reposition is left to it, unawaited.
    const bool stuck = firstFramesOverdue_.load() && !s.firstFramesReady();
    s.pending = Reposition{ms, cue, prefill};
    s.wakeFeeder.post();
    const bool answered = s.changed.wait_for(lock, stuck ? std::chrono::milliseconds(0) : answerLimit_,
                                             [&] { return s.answeredCue == cue; });
    answering_ = answered;
    if (!answered) return Readiness::NoAnswer;
    firstFramesOverdue_ = false;
    return s.failed ? Readiness::Failed : Readiness::Ready;
}

bool Stream::firstFramesReady() const { return shared_->firstFramesReady(); }

void Stream::giveUpOnFirstFrames() { firstFramesOverdue_ = true; }

bool Stream::failed() const { return shared_->failed.load(std::memory_order_acquire); }

std::string Stream::failure() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->failure;
}

uint32_t Stream::positionMs(const AudioOutput* output) const
{
    const OutputProgress h = shared_->outputProgress.load();
    if (h.seam != shared_->seamsTaken.load(std::memory_order_acquire)) return lengthMs();
    int64_t heldMedia = 0;
    if (output) {
        // The last fill is laid out as [media frames][silence]; what has been
        // played of it is (period - held), so the media still held is the rest.
        const int played = h.lastPeriod - output->framesStillHeld(h.lastPeriod, h.at);
        heldMedia = std::max(0, h.lastMedia - std::max(0, played));
    }
    const int64_t heard = std::max<int64_t>(0, h.mediaFrames - heldMedia);
    return h.startMs + static_cast<uint32_t>(heard * 1000 / kOutputRate);
}

void Stream::offerNext(std::unique_ptr<Source> next)
{
    Shared& s = *shared_;
    std::unique_ptr<Source> replaced;  // an offer the feeder has not taken yet
    {
        std::lock_guard lock(s.mutex);
        if (s.offered) replaced = std::move(*s.offered);
        s.offered = std::move(next);
    }
    s.wakeFeeder.post();
}

bool Stream::seamPending() const
{
    return shared_->seamsHanded.load(std::memory_order_acquire) != shared_->seamsNoted.load();
}

void Stream::noteSeam() { shared_->seamsNoted.store(shared_->seamsHanded.load()); }

void Stream::takeSeam()
{
    Shared& s = *shared_;
    lengthMs_.store(s.seamLengthMs.load(), std::memory_order_release);
    deviceType_.store(s.seamType.load(), std::memory_order_release);
    s.seamsTaken.store(s.seamsNoted.load(), std::memory_order_release);
    s.endPosted.store(false, std::memory_order_relaxed);  // the follower's end, if it went out meanwhile
    s.wakeFeeder.post();                                  // the source before the seam can go
}

bool Stream::takeFollowerDropped() { return shared_->followerDropped.exchange(false); }

void Stream::prepareToAttach()
{
    OutputProgress h = shared_->outputProgress.load();
    h.lastMedia = 0;
    shared_->outputProgress.store(h);
    shared_->endPosted.store(false, std::memory_order_relaxed);
}

// Output thread: copies from the ring at the output's gain, pads with
// silence, never blocks.
void Stream::fill(float* out, int frames)
{
    Shared& s = *shared_;
    if (!s.firstFramesIn.load(std::memory_order_acquire)) {
        std::memset(out, 0, sizeof(float) * kOutputChannels * static_cast<size_t>(frames));
        return;
    }
    const bool feederAsleep = s.ring.writable() < kWakeFeederAt;
    const int media = static_cast<int>(s.ring.pop(out, static_cast<size_t>(frames)));
    gain_.apply(out, static_cast<size_t>(media) * kOutputChannels);
    std::memset(out + media * kOutputChannels, 0,
                sizeof(float) * kOutputChannels * static_cast<size_t>(frames - media));
    const int64_t handed = s.handed.load(std::memory_order_relaxed) + media;
    s.handed.store(handed, std::memory_order_relaxed);
    const auto now = std::chrono::steady_clock::now();
    const OutputProgress last = s.outputProgress.load();
    const uint32_t seamsHanded = s.seamsHanded.load(std::memory_order_relaxed);
    const bool seamBegun = s.seamsBegun.load(std::memory_order_acquire) != seamsHanded;
    if (seamBegun && handed >= s.seamAt.load(std::memory_order_relaxed)) {
        // The follower's frames start in this fill: from here on they are what is heard.
        const int follower = static_cast<int>(handed - s.seamAt.load(std::memory_order_relaxed));
        s.outputProgress.store({follower, frames, follower, now, 0, seamsHanded + 1});
        s.seamsHanded.store(seamsHanded + 1, std::memory_order_release);
        s.signal->post(WatchSignal::WentOn, s.cue.load(std::memory_order_relaxed));
    } else {
        s.outputProgress.store({last.mediaFrames + media, frames, media, now, last.startMs, last.seam});
    }
    if (feederAsleep && s.ring.writable() >= kWakeFeederAt) s.wakeFeeder.post();

    if (!s.endPosted.load(std::memory_order_relaxed) && s.sourceEnded.load(std::memory_order_acquire) &&
        handed == s.produced.load(std::memory_order_relaxed) &&
        s.seamsBegun.load(std::memory_order_relaxed) == s.seamsHanded.load(std::memory_order_relaxed)) {
        s.endPosted.store(true, std::memory_order_relaxed);
        s.signal->post(WatchSignal::Ended, s.cue.load(std::memory_order_relaxed));
    }
}

void Stream::awaitFrames(int frames)
{
    Shared& s = *shared_;
    const size_t wanted = std::min(static_cast<size_t>(frames), s.ring.capacity());
    std::unique_lock lock(s.mutex);
    s.changed.wait_for(lock, kAwaitLimit, [&] {
        return s.quit || (s.firstFramesReady() && (s.ring.readable() >= wanted || s.sourceEnded || s.failed));
    });
}

void Stream::outputLost() { shared_->signal->post(WatchSignal::OutputLost, shared_->cue.load()); }

// Feeder thread: applies repositions and keeps the ring full; blocks when
// there is nothing to do.
void Stream::feed(const std::shared_ptr<Shared>& shared)
{
    pthread_setname_np(pthread_self(), "tonvale-feed");
    Shared& s = *shared;
    s.wakeWhenLoaded = [weak = std::weak_ptr<Shared>(shared)] {
        if (const auto alive = weak.lock()) alive->wakeFeeder.post();
    };
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * kOutputChannels);
    for (;;) {
        std::optional<Reposition> to;
        std::optional<std::unique_ptr<Source>> offer;
        {
            std::lock_guard lock(s.mutex);
            if (s.quit) break;
            to = std::exchange(s.pending, std::nullopt);
            offer = std::exchange(s.offered, std::nullopt);
        }
        if (to) s.applyReposition(*to);
        if (offer) s.accept(std::move(*offer));
        if (to || offer) continue;
        s.dropTakenPrevious();
        if (s.hasWork() && !s.source->waitsForLoad(s.wakeWhenLoaded)) {
            s.renderChunk(chunk.data(), kChunkFrames, true);
        } else {
            s.wakeFeeder.wait();
        }
    }
    {
        std::lock_guard lock(s.mutex);
        s.feederDone = true;
    }
    s.changed.notify_all();
}

}  // namespace media
