#pragma once
// What wakes the player's watcher thread: the end of a stream handed to the
// output, a seam to the source that follows handed to it, a source that failed on the feeder thread, an
// output that went away, or the owner (a state change, a shutdown). The watcher blocks until one of them
// comes, so an idle player costs nothing.
//
// post() neither locks nor allocates, so the audio callback may call it.

#include "media/player/Semaphore.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace media {

class WatchSignal {
public:
    enum Event : unsigned {
        Ended = 1,       // the last frame of the stream has been handed to the output
        FeedFailed = 2,  // the source raised on the feeder thread
        OutputLost = 4,  // the output reported that its device went away
        WentOn = 8,      // the first frame of the source that follows has been handed to the output
    };
    static constexpr int kEvents = 4;

    static constexpr int slot(Event e)
    {
        return e == Ended ? 0 : e == FeedFailed ? 1 : e == OutputLost ? 2 : 3;
    }

    // What came since the watcher last looked: a set of events, each with
    // the cue of the stream start it concerns (the latest one posted).
    struct Raised {
        unsigned events = 0;
        uint64_t cue[kEvents] = {};
        bool has(Event e) const { return (events & e) != 0; }
        uint64_t cueOf(Event e) const { return cue[slot(e)]; }
    };

    // Any thread.
    void post(Event event, uint64_t cue)
    {
        cue_[slot(event)].store(cue, std::memory_order_relaxed);
        events_.fetch_or(event, std::memory_order_release);
        wakeup_.post();
    }

    // Any thread: wakes the watcher with no event, so that it looks at the state again.
    void wake() { wakeup_.post(); }

    // Watcher thread: waits until something was posted or woken, or until
    // `deadline` if one is given, and takes every event raised so far.
    Raised wait(std::optional<std::chrono::steady_clock::time_point> deadline)
    {
        if (deadline) {
            (void)wakeup_.waitUntil(*deadline);
        } else {
            wakeup_.wait();
        }
        Raised raised;
        raised.events = events_.exchange(0, std::memory_order_acquire);
        for (int i = 0; i < kEvents; ++i) raised.cue[i] = cue_[i].load(std::memory_order_relaxed);
        return raised;
    }

private:
    std::atomic<unsigned> events_{0};
    std::atomic<uint64_t> cue_[kEvents] = {};
    Semaphore wakeup_;
};

}  // namespace media
