#include "media/Stream.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace media {
namespace {

constexpr size_t kRingFrames = 8192;   // about 170 ms rendered ahead
constexpr int kChunkFrames = 512;      // what the feeder renders at a time
constexpr int kPrefillFrames = 1024;   // one output period ready before reposition() returns
constexpr auto kIdleWake = std::chrono::milliseconds(50);
constexpr auto kAwaitLimit = std::chrono::seconds(10);

}  // namespace

Stream::Stream(std::unique_ptr<Source> source, EndSignal& endSignal)
    : source_(std::move(source)), endSignal_(endSignal), ring_(kRingFrames)
{
    // The feeder starts idle: nothing is rendered before the first reposition.
    sourceEnded_ = true;
    endPosted_ = true;
    feeder_ = std::thread([this] { feed(); });
}

Stream::~Stream()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wakeFeeder_.release();
    ready_.notify_all();
    feeder_.join();
}

void Stream::reposition(uint32_t ms, uint64_t cue)
{
    std::unique_lock lock(mutex_);
    repositionPending_ = true;
    pendingMs_ = ms;
    pendingCue_ = cue;
    wakeFeeder_.release();
    ready_.wait(lock, [this] {
        return quit_ || (!repositionPending_ &&
                         (ring_.readable() >= size_t{kPrefillFrames} || sourceEnded_.load()));
    });
}

uint32_t Stream::positionMs(int framesStillHeld) const
{
    // The last period is laid out as [media frames][silence]; what has been
    // played of it is (period - held), so the media still held is the rest.
    const int played = lastPeriod_.load() - framesStillHeld;
    const int64_t heldMedia = std::max(0, lastMedia_.load() - std::max(0, played));
    const int64_t heard = std::max<int64_t>(0, handed_.load() - heldMedia);
    return startMs_.load() + static_cast<uint32_t>(heard * 1000 / kOutputRate);
}

// Output thread: copies from the ring, pads with silence, never blocks.
void Stream::fill(float* out, int frames)
{
    const int media = static_cast<int>(ring_.pop(out, static_cast<size_t>(frames)));
    std::memset(out + media * kOutputChannels, 0, sizeof(float) * kOutputChannels * (frames - media));
    const int64_t handed = handed_.load(std::memory_order_relaxed) + media;
    handed_.store(handed, std::memory_order_relaxed);
    lastPeriod_.store(frames, std::memory_order_relaxed);
    lastMedia_.store(media, std::memory_order_relaxed);
    if (media > 0) wakeFeeder_.release();

    if (!endPosted_.load(std::memory_order_relaxed) && sourceEnded_.load(std::memory_order_acquire) &&
        handed == produced_.load(std::memory_order_relaxed)) {
        endPosted_.store(true, std::memory_order_relaxed);
        endSignal_.post(cue_.load(std::memory_order_relaxed));
    }
}

void Stream::awaitFrames(int frames)
{
    const size_t wanted = std::min(static_cast<size_t>(frames), ring_.capacity());
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, kAwaitLimit, [&] { return quit_ || ring_.readable() >= wanted || sourceEnded_.load(); });
}

// Feeder thread: applies repositions and keeps the ring full.
void Stream::feed()
{
    pthread_setname_np(pthread_self(), "tonvale-feed");
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * kOutputChannels);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (quit_) return;
            if (repositionPending_) applyReposition();
        }
        if (!sourceEnded_.load() && ring_.writable() >= size_t{kChunkFrames}) {
            const bool more = renderChunk(chunk.data());
            {
                // Under the lock so that a waiter cannot miss the change.
                std::lock_guard lock(mutex_);
                if (!more) sourceEnded_.store(true, std::memory_order_release);
            }
            ready_.notify_all();
        } else {
            (void)wakeFeeder_.try_acquire_for(kIdleWake);
        }
    }
}

// Feeder thread, under mutex_, with no fill() in progress (the stream is detached).
void Stream::applyReposition()
{
    source_->seekMs(pendingMs_);
    ring_.reset();
    cue_ = pendingCue_;
    startMs_ = pendingMs_;
    produced_ = 0;
    handed_ = 0;
    lastPeriod_ = 0;
    lastMedia_ = 0;
    sourceEnded_ = false;
    endPosted_ = false;
    repositionPending_ = false;
}

// Feeder thread: renders one chunk into the ring; false at the end of the media.
bool Stream::renderChunk(float* chunk)
{
    const int rendered = source_->render(chunk, kChunkFrames);
    ring_.push(chunk, static_cast<size_t>(rendered));
    produced_.fetch_add(rendered, std::memory_order_relaxed);
    return rendered == kChunkFrames;
}

}  // namespace media
