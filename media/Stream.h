#pragma once
// One open medium on its way to the output: a Source rendered ahead by a feeder
// thread into a lock-free ring, which the output's thread drains.
//
// Threads: the feeder ("tonvale-feed") renders; fill() runs on the output's
// thread; reposition() and positionMs() run on the player's (UI) thread.
// reposition() is called only while the stream is not attached to an output.

#include "media/AudioOutput.h"
#include "media/EndSignal.h"
#include "media/FrameRing.h"
#include "media/Source.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>

namespace media {

class Stream : public AudioFeed {
public:
    Stream(std::unique_ptr<Source> source, EndSignal& endSignal);
    ~Stream() override;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    const Source& source() const { return *source_; }

    // Moves to `ms` and returns once the first frames from there are ready.
    // `cue` names this start in the end report that fill() posts.
    void reposition(uint32_t ms, uint64_t cue);

    // Where the listener is: the start of the last reposition plus every frame
    // handed over since, less those of the last period the output still holds.
    uint32_t positionMs(int framesStillHeld) const;

    // Called while detached, before the stream is attached again: an end that
    // went out meanwhile is posted again by the next fill, and the last period
    // handed over counts as heard.
    void prepareToAttach()
    {
        endPosted_.store(false, std::memory_order_relaxed);
        lastMedia_.store(0, std::memory_order_relaxed);
    }

    void fill(float* out, int frames) override;
    void awaitFrames(int frames) override;

private:
    void feed();
    void applyReposition();
    bool renderChunk(float* chunk);

    std::unique_ptr<Source> source_;
    EndSignal& endSignal_;
    FrameRing ring_;

    // Guarded by mutex_: the feeder's commands and what reposition() waits for.
    std::mutex mutex_;
    std::condition_variable ready_;
    bool quit_ = false;
    bool repositionPending_ = false;
    uint32_t pendingMs_ = 0;
    uint64_t pendingCue_ = 0;

    std::counting_semaphore<> wakeFeeder_{0};  // released by fill() and by commands

    // Set by the feeder at a reposition; read by fill() and positionMs().
    std::atomic<uint64_t> cue_{0};
    std::atomic<uint32_t> startMs_{0};
    std::atomic<int64_t> produced_{0};   // frames pushed since the start
    std::atomic<bool> sourceEnded_{false};

    // Written by fill() on the output thread.
    std::atomic<int64_t> handed_{0};     // media frames handed over since the start
    std::atomic<int> lastPeriod_{0};     // frames asked for by the last fill
    std::atomic<int> lastMedia_{0};      // media frames in the last fill
    std::atomic<bool> endPosted_{false};

    std::thread feeder_;
};

}  // namespace media
