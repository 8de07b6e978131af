#include "media/loudness/TruePeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {
namespace {

constexpr int kHalfTaps = TruePeakLimiter::kTapsPerPhase / 2;
constexpr double kReleaseSeconds = 0.08;

// A Hann-windowed sinc at `u` frames from the point interpolated.
float interpolatorTap(double u)
{
    if (std::abs(u) >= kHalfTaps) return 0;
    const double sinc = u == 0 ? 1 : std::sin(std::numbers::pi * u) / (std::numbers::pi * u);
    return static_cast<float>(sinc * 0.5 * (1 + std::cos(std::numbers::pi * u / kHalfTaps)));
}

}  // namespace

TruePeakLimiter::TruePeakLimiter(float ceiling, int sampleRate)
    : ceiling_(ceiling),
      release_(1 - std::exp(-1 / (kReleaseSeconds * sampleRate)))
{
    // Tap j weighs the frame kTapsPerPhase - 1 - j before the newest; phase p
    // interpolates p/4 of the way after the frame kHalfTaps before it.
    for (int p = 1; p <= 3; ++p) {
        for (int j = 0; j < kTapsPerPhase; ++j)
            phases_[p - 1][j] = interpolatorTap(kHalfTaps - 1 - j + p / 4.0);
    }
    reset();
}

void TruePeakLimiter::reset()
{
    in_ = 0;
    delay_.fill(0);
    intervalPeak_.fill(0);
    minHead_ = minTail_ = 0;
    lowest_.fill(1);
    lowestSum_ = kLookAheadFrames;
    gain_ = 1;
}

// The highest of either channel's three oversampled values between the
// frames kHalfTaps and kHalfTaps - 1 before the newest.
float TruePeakLimiter::interSamplePeak() const
{
    // The last kTapsPerPhase frames lie in a row in delay_ (each frame is kept twice, kRing apart).
    const float* window = &delay_[static_cast<size_t>(((in_ - kTapsPerPhase) & (kRing - 1)) * 2)];
    float highest = 0;
    for (const auto& phase : phases_) {
        float left = 0, right = 0;
        for (int j = 0; j < kTapsPerPhase; ++j) {
            left += phase[j] * window[j * 2];
            right += phase[j] * window[j * 2 + 1];
        }
        highest = std::max({highest, std::abs(left), std::abs(right)});
    }
    return highest;
}

// The gain `frame` needs; keeps the queue of the lowest gains ahead ascending.
void TruePeakLimiter::pushRequiredGain(int64_t frame, float gain)
{
    while (minTail_ != minHead_ && minGain_[(minTail_ - 1) & (kRing - 1)] >= gain)
        minTail_ = (minTail_ - 1) & (kRing - 1);
    minFrame_[minTail_] = frame;
    minGain_[minTail_] = gain;
    minTail_ = (minTail_ + 1) & (kRing - 1);
    while (minFrame_[minHead_] <= frame - kLookAheadFrames) minHead_ = (minHead_ + 1) & (kRing - 1);
}

// The gain of the next frame out, from the lowest gain required over the
// look-ahead that starts at the newest frame whose gain is known: its mean
// over the last kLookAheadFrames frames (never above any of them, since each
// covers the frame going out), and never rising faster than the release.
float TruePeakLimiter::nextGain(float lowestAhead)
{
    const size_t slot = static_cast<size_t>(in_ & (kRing - 1));
    lowestSum_ += lowestAhead - lowest_[(slot - kLookAheadFrames) & (kRing - 1)];
    lowest_[slot] = lowestAhead;
    gain_ = std::min(lowestSum_ / kLookAheadFrames, gain_ + (1 - gain_) * release_);
    return static_cast<float>(gain_);
}

void TruePeakLimiter::process(const float* in, float* out, int frames)
{
    for (int i = 0; i < frames; ++i) {
        const size_t slot = static_cast<size_t>(in_ & (kRing - 1));
        delay_[slot * 2] = delay_[(slot + kRing) * 2] = in[i * 2];
        delay_[slot * 2 + 1] = delay_[(slot + kRing) * 2 + 1] = in[i * 2 + 1];
        ++in_;
        // Frame m, kHalfTaps before the newest, now has the peaks on both its sides.
        const int64_t m = in_ - 1 - kHalfTaps;
        const size_t mSlot = static_cast<size_t>(m & (kRing - 1));
        intervalPeak_[mSlot] = interSamplePeak();
        const float peak = std::max({std::abs(delay_[mSlot * 2]), std::abs(delay_[mSlot * 2 + 1]),
                                     intervalPeak_[mSlot], intervalPeak_[(mSlot - 1) & (kRing - 1)]});
        pushRequiredGain(m, peak > ceiling_ ? ceiling_ / peak : 1.0f);
        const float gain = nextGain(minGain_[minHead_]);
        // The frame going out is the first of the look-ahead that ends at m.
        const size_t outSlot = static_cast<size_t>((in_ - 1 - kLatencyFrames) & (kRing - 1));
        out[i * 2] = delay_[outSlot * 2] * gain;
        out[i * 2 + 1] = delay_[outSlot * 2 + 1] * gain;
    }
}

}  // namespace media
