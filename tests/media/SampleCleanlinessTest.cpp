// Samples that are not numbers or lie beyond full scale (a float WAV may hold
// any float) never reach the output: NaN becomes silence, the rest is clipped
// to [-1, 1], before the resampler (which would spread them to the frames
// around) and again where the frames leave for the output. Checked on every
// frame the output gets, through the player, on the 48 kHz path (no
// resampling) and the resampled one.

#include "media/output/AudioOutput.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace media::test {
namespace {

struct OddSample {
    const char* name;
    double value;   // as the file holds it
    float becomes;  // as the output gets it
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kDenormal = std::numeric_limits<float>::denorm_min() * 1000;

const std::vector<OddSample> kOddSamples{
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 0.0f},
    {"+Inf", kInf, 1.0f},
    {"-Inf", -kInf, -1.0f},
    {"1e38", 1e38, 1.0f},
    {"-1e38", -1e38, -1.0f},
    {"just over full scale", 1.5, 1.0f},
    {"denormal", kDenormal, kDenormal},
    {"negative denormal", -kDenormal, -kDenormal},
    {"full scale", -1.0, -1.0f},
};

constexpr int64_t kOddEvery = 97;  // frames between two odd samples
constexpr double kSeconds = 1;

// A -10 dBFS tone with an odd sample of the table every kOddEvery frames, on
// alternate channels; with `clean`, each odd sample is already what it becomes.
harness::SampleAt toneWithOddSamples(int rate, bool clean)
{
    return [rate, clean](int64_t frame, int channel) {
        if (frame % kOddEvery == 0 && (frame / kOddEvery) % 2 == channel) {
            const OddSample& odd = kOddSamples[size_t(frame / kOddEvery / 2) % kOddSamples.size()];
            return clean ? double(odd.becomes) : odd.value;
        }
        return 0.3 * std::sin(2 * std::numbers::pi * 440 * double(frame) / rate + channel);
    };
}

// Every sample the output gets from playing a 32-bit float WAV of `sample` to its end.
std::vector<float> playToEnd(int rate, const harness::SampleAt& sample)
{
    TempFolder dir;
    const std::string path = dir.path("odd.wav");
    writeWav(path, rate, kOutputChannels, SF_FORMAT_FLOAT, int64_t(rate * kSeconds), sample);
    PulledPlayer p;
    p.openFile(path);
    p.player.play();
    return p.pullToEnd();
}

void expectEveryFrameWithinFullScale(const std::vector<float>& played)
{
    size_t outside = 0;
    for (float s : played) outside += !(std::isfinite(s) && s >= -1.0f && s <= 1.0f);
    EXPECT_EQ(outside, 0u) << "of " << played.size() << " samples";
}

TEST(OddSamples, AtTheOutputRateBecomeSilenceOrFullScaleAndTheRestPassUnchanged)
{
    const auto played = playToEnd(kOutputRate, toneWithOddSamples(kOutputRate, false));
    const auto file = toneWithOddSamples(kOutputRate, true);
    const auto frames = int64_t(kOutputRate * kSeconds);
    ASSERT_GE(played.size(), size_t(frames * kOutputChannels));
    expectEveryFrameWithinFullScale(played);
    int64_t wrong = 0;
    for (int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < kOutputChannels; ++c) {
            const float expected = static_cast<float>(file(f, c));
            const float got = played[size_t(f * kOutputChannels + c)];
            if (got != expected && wrong++ == 0)
                ADD_FAILURE() << "first at frame " << f << " channel " << c << ": " << got << ", not "
                              << expected;
        }
    }
    EXPECT_EQ(wrong, 0) << "samples changed";
}

// Converted from 44.1 kHz, the file plays exactly as the file whose odd
// samples are already what they become: nothing of them spreads further.
TEST(OddSamples, ResampledPlayAsTheirCleanValuesWithinFullScale)
{
    constexpr int kRate = 44100;
    const auto played = playToEnd(kRate, toneWithOddSamples(kRate, false));
    const auto clean = playToEnd(kRate, toneWithOddSamples(kRate, true));
    const size_t samples = size_t(kOutputRate * kSeconds) * kOutputChannels;
    ASSERT_GE(played.size(), samples);
    ASSERT_GE(clean.size(), samples);
    expectEveryFrameWithinFullScale(played);
    size_t differing = 0;
    float loudest = 0;
    for (size_t i = 0; i < samples; ++i) {
        differing += played[i] != clean[i];
        loudest = std::max(loudest, std::abs(played[i]));
    }
    EXPECT_EQ(differing, 0u) << "of " << samples << " samples";
    EXPECT_GT(loudest, 0.25f) << "the tone did not come through";
}

}  // namespace
}  // namespace media::test
