#pragma once
// The player's output gain: set by the owner, read by the output's thread as
// it hands each period over, so that a change is heard from the next period
// on. One lock-free atomic: no lock, no wait on either side. Kept as the
// double it was set to, so that it reads back as it was given.

#include <atomic>
#include <cstddef>

namespace media {

class OutputGain {
public:
    // Any thread. Below 0 (and NaN) is 0, above 1 is 1: the gain only
    // attenuates, so frames within full scale stay within it.
    void set(double gain)
    {
        const double within = gain > 0 ? (gain < 1 ? gain : 1) : 0;  // NaN fails `gain > 0`
        gain_.store(within, std::memory_order_relaxed);
    }

    // Any thread.
    double get() const { return gain_.load(std::memory_order_relaxed); }

    // The output's thread: scales `count` samples; at unity they are left as they are.
    void apply(float* samples, size_t count) const
    {
        const auto gain = static_cast<float>(gain_.load(std::memory_order_relaxed));
        if (gain == 1.0f) return;
        for (size_t i = 0; i < count; ++i) samples[i] *= gain;
    }

private:
    std::atomic<double> gain_{1.0};
    static_assert(std::atomic<double>::is_always_lock_free);
};

}  // namespace media
