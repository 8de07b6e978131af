#pragma once
// Single-producer single-consumer ring of interleaved stereo frames. The
// producer (the feeder thread) pushes, the consumer (the audio callback) pops;
// neither locks or allocates. reset() only while neither side is active.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

namespace media {

class FrameRing {
public:
    // capacityFrames is rounded up to a power of two.
    explicit FrameRing(size_t capacityFrames)
    {
        size_t n = 1;
        while (n < capacityFrames) n <<= 1;
        frames_ = n;
        samples_.resize(n * kStride);
    }

    size_t capacity() const { return frames_; }
    size_t readable() const
    {
        return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }
    size_t writable() const { return frames_ - readable(); }

    // Producer side.
    size_t push(const float* in, size_t count)
    {
        const size_t w = write_.load(std::memory_order_relaxed);
        count = std::min(count, frames_ - (w - read_.load(std::memory_order_acquire)));
        copyIn(w, in, count);
        write_.store(w + count, std::memory_order_release);
        return count;
    }

    // Consumer side.
    size_t pop(float* out, size_t count)
    {
        const size_t r = read_.load(std::memory_order_relaxed);
        count = std::min(count, write_.load(std::memory_order_acquire) - r);
        copyOut(r, out, count);
        read_.store(r + count, std::memory_order_release);
        return count;
    }

    void reset()
    {
        read_.store(0, std::memory_order_relaxed);
        write_.store(0, std::memory_order_release);
    }

private:
    static constexpr size_t kStride = 2;

    // Copies in up to two pieces: the ring wraps at most once per call.
    void copyIn(size_t at, const float* in, size_t count)
    {
        const size_t start = at & (frames_ - 1);
        const size_t first = std::min(count, frames_ - start);
        std::memcpy(&samples_[start * kStride], in, first * kStride * sizeof(float));
        std::memcpy(&samples_[0], in + first * kStride, (count - first) * kStride * sizeof(float));
    }

    void copyOut(size_t at, float* out, size_t count) const
    {
        const size_t start = at & (frames_ - 1);
        const size_t first = std::min(count, frames_ - start);
        std::memcpy(out, &samples_[start * kStride], first * kStride * sizeof(float));
        std::memcpy(out + first * kStride, &samples_[0], (count - first) * kStride * sizeof(float));
    }

    size_t frames_ = 0;
    std::vector<float> samples_;
    std::atomic<size_t> read_{0};
    std::atomic<size_t> write_{0};
};

}  // namespace media
