// The look-ahead true-peak limiter: transparent below its ceiling, never
// above it (as libebur128's true-peak meter reads the output), back to unity
// after a peak, and the same whatever the block sizes.

#include "media/loudness/TruePeakLimiter.h"
#include "media/loudness/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace media {
namespace {

constexpr int kRate = 48000;
constexpr float kCeiling = 0.8610f;  // -1.3 dBFS
constexpr int kDelay = TruePeakLimiter::kLatencyFrames;

// `frames` stereo frames of `sample(frame, channel)`.
std::vector<float> signal(int frames, const std::function<float(int, int)>& sample)
{
    std::vector<float> out(size_t(frames) * 2);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < 2; ++c) out[size_t(f * 2 + c)] = sample(f, c);
    return out;
}

std::vector<float> limited(const std::vector<float>& in, int block)
{
    TruePeakLimiter limiter(kCeiling, kRate);
    std::vector<float> out(in.size());
    const int frames = int(in.size() / 2);
    for (int f = 0; f < frames; f += block)
        limiter.process(in.data() + f * 2, out.data() + f * 2, std::min(block, frames - f));
    return out;
}

float sine(double hz, double amplitude, int frame, double phase = 0)
{
    return float(amplitude * std::sin(2 * std::numbers::pi * hz * frame / kRate + phase));
}

TEST(TruePeakLimiter, PassesWhatStaysBelowItsCeilingUnchangedAfterItsDelay)
{
    const auto in = signal(kRate, [](int f, int c) { return sine(440 + 100 * c, 0.6, f); });
    const auto out = limited(in, 512);
    for (size_t i = 0; i < in.size() - kDelay * 2; ++i)
        ASSERT_EQ(out[i + kDelay * 2], in[i]) << "sample " << i;
}

struct LoudCase {
    const char* name;
    std::function<float(int frame, int channel)> sample;
};

class LoudSignal : public testing::TestWithParam<LoudCase> {};

TEST_P(LoudSignal, NeverRisesAboveTheCeilingBetweenSamplesEither)
{
    const auto in = signal(kRate, GetParam().sample);
    const auto out = limited(in, 512);
    LoudnessMeter meter(kRate, LoudnessMeter::Peak::TruePeak);
    meter.add(out.data(), out.size() / 2);
    EXPECT_LE(meter.truePeakDb(), -1.0);
    // Limiting, not muting: the loud part stays near the ceiling.
    float loudest = 0;
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, kCeiling * 0.7f);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, LoudSignal,
    testing::Values(
        // Near a quarter of the rate its samples miss the crests: the peaks are between them.
        LoudCase{"SineBetweenSamples", [](int f, int) { return sine(11999, 1.0, f, std::numbers::pi / 4); }},
        LoudCase{"BurstOutOfSilence",
                 [](int f, int c) { return f < kRate / 2 ? 0.0f : sine(200, 4.0, f, c); }},
        LoudCase{"SquareWave", [](int f, int) { return (f / 40) % 2 ? 2.0f : -2.0f; }},
        LoudCase{"OneChannelOnly", [](int f, int c) { return c ? 0.0f : sine(3000, 3.0, f); }}),
    [](const testing::TestParamInfo<LoudCase>& info) { return std::string(info.param.name); });

TEST(TruePeakLimiter, ComesBackToUnityAfterAPeak)
{
    // A loud half second, then a quiet one: a second later the quiet one passes as it is.
    const auto in = signal(3 * kRate, [](int f, int) { return sine(300, f < kRate / 2 ? 3.0 : 0.3, f); });
    const auto out = limited(in, 512);
    for (size_t i = size_t(2 * kRate + kDelay) * 2; i < in.size(); ++i)
        ASSERT_NEAR(out[i], in[i - kDelay * 2], 1e-6) << "sample " << i;
}

TEST(TruePeakLimiter, GivesTheSameFramesWhateverTheBlockSizes)
{
    const auto in =
        signal(kRate / 2, [](int f, int c) { return sine(700 + c, f % 9000 < 3000 ? 2.5 : 0.4, f); });
    const auto whole = limited(in, kRate);
    for (int block : {1, 7, 512}) EXPECT_EQ(limited(in, block), whole) << "blocks of " << block;
}

}  // namespace
}  // namespace media
