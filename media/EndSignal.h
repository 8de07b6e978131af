#pragma once
// Hand-off from the audio callback to the player's watcher thread: "the last
// frame of the stream cued as `cue` has been handed to the output".
// post() neither locks nor allocates, so the callback may call it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <semaphore>

namespace media {

class EndSignal {
public:
    // Output thread.
    void post(uint64_t cue)
    {
        cue_.store(cue, std::memory_order_release);
        posted_.release();
    }

    // Watcher thread: the cue of the latest end posted, if one came within `timeout`.
    bool wait(std::chrono::milliseconds timeout, uint64_t& cue)
    {
        if (!posted_.try_acquire_for(timeout)) return false;
        cue = cue_.load(std::memory_order_acquire);
        return true;
    }

    // Wakes a waiting watcher without an end (to let it see a shutdown).
    void wake() { posted_.release(); }

private:
    std::atomic<uint64_t> cue_{0};
    std::counting_semaphore<> posted_{0};
};

}  // namespace media
