#pragma once
// What the output has been handed since the last reposition, kept as one
// snapshot: the writer (the output's thread, through the stream's fill)
// replaces it whole, and a reader on any thread gets either the old or the
// new value, never a mix. A reader that mixed the count of one period with
// the time of the next would put the position back by a period.
//
// A sequence lock: the writer makes the sequence odd while it writes; a
// reader retries until it read the same even sequence before and after.
// There is one writer at a time (the output while the stream is attached, the
// owner while it is detached); neither side locks or allocates.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace media {

struct OutputProgress {
    int64_t mediaFrames = 0;                     // media frames handed over since the reposition or seam
    int lastPeriod = 0;                          // frames asked for by the last fill
    int lastMedia = 0;                           // media frames in the last fill (the rest was silence)
    std::chrono::steady_clock::time_point at{};  // when the last fill ran
    uint32_t startMs = 0;                        // where those frames start in their source
    uint32_t seam = 0;                           // the seams passed since the stream was made
};

class OutputProgressRecord {
public:
    void store(const OutputProgress& value)
    {
        const uint32_t sequence = sequence_.load(std::memory_order_relaxed);
        sequence_.store(sequence + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        mediaFrames_.store(value.mediaFrames, std::memory_order_relaxed);
        lastPeriod_.store(value.lastPeriod, std::memory_order_relaxed);
        lastMedia_.store(value.lastMedia, std::memory_order_relaxed);
        at_.store(value.at.time_since_epoch().count(), std::memory_order_relaxed);
        startMs_.store(value.startMs, std::memory_order_relaxed);
        seam_.store(value.seam, std::memory_order_relaxed);
        sequence_.store(sequence + 2, std::memory_order_release);
    }

    OutputProgress load() const
    {
        for (;;) {
            const uint32_t before = sequence_.load(std::memory_order_acquire);
            OutputProgress value;
            value.mediaFrames = mediaFrames_.load(std::memory_order_relaxed);
            value.lastPeriod = lastPeriod_.load(std::memory_order_relaxed);
            value.lastMedia = lastMedia_.load(std::memory_order_relaxed);
            value.at = std::chrono::steady_clock::time_point(
                std::chrono::steady_clock::duration(at_.load(std::memory_order_relaxed)));
            value.startMs = startMs_.load(std::memory_order_relaxed);
            value.seam = seam_.load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (before % 2 == 0 && sequence_.load(std::memory_order_relaxed) == before) return value;
        }
    }

private:
    std::atomic<uint32_t> sequence_{0};
    std::atomic<int64_t> mediaFrames_{0};
    std::atomic<int> lastPeriod_{0};
    std::atomic<int> lastMedia_{0};
    std::atomic<std::chrono::steady_clock::rep> at_{0};
    std::atomic<uint32_t> startMs_{0};
    std::atomic<uint32_t> seam_{0};
};

}  // namespace media
