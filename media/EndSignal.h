#pragma once
// Hand-off from the audio callback to the player's watcher thread: "the last
// frame of the stream cued as `cue` went out at `offset` in the last period".
// post() neither locks nor allocates, so the callback may call it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <semaphore>

namespace media {

class EndSignal {
public:
    struct End {
        uint64_t cue = 0;
        int offset = 0;
    };

    // Output thread.
    void post(uint64_t cue, int offset)
    {
        packed_.store(cue << kOffsetBits | static_cast<uint64_t>(offset), std::memory_order_release);
        posted_.release();
    }

    // Watcher thread: the latest end posted, if one came within `timeout`.
    bool wait(std::chrono::milliseconds timeout, End& end)
    {
        if (!posted_.try_acquire_for(timeout)) return false;
        const uint64_t packed = packed_.load(std::memory_order_acquire);
        end = {packed >> kOffsetBits, static_cast<int>(packed & kOffsetMask)};
        return true;
    }

    // Wakes a waiting watcher without an end (to let it see a shutdown).
    void wake() { posted_.release(); }

private:
    static constexpr int kOffsetBits = 20;  // a period is far below a million frames
    static constexpr uint64_t kOffsetMask = (uint64_t{1} << kOffsetBits) - 1;
    std::atomic<uint64_t> packed_{0};
    std::counting_semaphore<> posted_{0};
};

}  // namespace media
