#pragma once
// A look-ahead true-peak limiter for interleaved stereo frames: each frame
// comes out kLatencyFrames after it went in, scaled so that neither its
// samples nor the peaks between them (4 times oversampled) rise above the
// ceiling. The gain falls in a smooth ramp over the look-ahead before a peak
// and recovers with a release of 80 ms; frames that need no limiting pass at
// unity. Frame by frame: the output does not depend on the block sizes.

#include <array>
#include <cstdint>

namespace media {

class TruePeakLimiter {
public:
    static constexpr int kLookAheadFrames = 128;  // 2.7 ms at 48 kHz
    static constexpr int kTapsPerPhase = 12;      // of the oversampling filter
    static constexpr int kLatencyFrames = kLookAheadFrames - 1 + kTapsPerPhase / 2;

    // `ceiling`: the highest linear peak let through; `sampleRate` sets the release.
    TruePeakLimiter(float ceiling, int sampleRate);

    // Back to silence before the first frame, as when made.
    void reset();
    // `out` gets `frames` frames, the input delayed by kLatencyFrames; it may be `in`.
    void process(const float* in, float* out, int frames);

private:
    static constexpr int kRing = 256;  // a power of two above every delay below
    static_assert(kRing > kLatencyFrames + 1 && kRing > kLookAheadFrames + 1);

    float interSamplePeak() const;
    void pushRequiredGain(int64_t frame, float gain);
    float nextGain(float lowestAhead);

    const float ceiling_;
    const double release_;  // the share of the way back to unity taken per frame (double: a float
                            // would stop short of unity once a step is below its precision)
    std::array<std::array<float, kTapsPerPhase>, 3> phases_{};  // the filter at 1/4, 2/4, 3/4

    int64_t in_ = 0;                           // frames taken in since the reset
    std::array<float, 4 * kRing> delay_{};     // the input, by frame modulo kRing, twice over
    std::array<float, kRing> intervalPeak_{};  // between frame f and f + 1, by f modulo kRing
    // The lowest gain required over the look-ahead: an ascending queue of frame and gain.
    std::array<int64_t, kRing> minFrame_{};
    std::array<float, kRing> minGain_{};
    int minHead_ = 0;
    int minTail_ = 0;
    std::array<float, kRing> lowest_{};  // that lowest gain, by frame modulo kRing
    double lowestSum_ = 0;               // over the last kLookAheadFrames of lowest_
    double gain_ = 1;                    // the gain of the last frame out
};

}  // namespace media
