// Sound fidelity of sampled audio: rate conversion of pure tones (length,
// pitch, distortion, the very end), samples passed through untouched at the
// output rate, channel mix-down, and a seek matching the unsought render.
// Everything is rendered through the Source the player plays.

#include "media/MediaError.h"
#include "media/output/AudioOutput.h"
#include "media/sources/OpenMediaSource.h"
#include "media/sources/SynthHost.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace media::test {
namespace {

constexpr double kToneHz = 1000.0;
constexpr double kToneAmplitude = 0.5;  // -6 dBFS
// The resampler rings where the tone starts and stops abruptly, for about
// half its filter's length (under 10 ms at 8 kHz, the longest filter); the
// distortion is measured away from both ends by this many output frames.
constexpr size_t kEdgeFrames = kOutputRate / 50;  // 20 ms

// The test tone at frame f of a file at `rate`: the left channel, and the right inverted.
double tone(int64_t frame, int rate, int channel)
{
    const double value = kToneAmplitude * std::sin(2 * std::numbers::pi * kToneHz * double(frame) / rate);
    return channel % 2 ? -value : value;
}

// One stereo channel of interleaved output frames.
std::vector<double> channelOf(const std::vector<float>& frames, int channel)
{
    std::vector<double> samples(frames.size() / kOutputChannels);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = frames[i * kOutputChannels + size_t(channel)];
    return samples;
}

// Opens `path` as the player does and renders it to its end, a block at a time.
class Renderer {
public:
    explicit Renderer(const std::string& path) : source_(openMediaSource(path, synth_)) {}

    void seekMs(uint32_t ms) { source_->seekMs(ms); }

    std::vector<float> renderToEnd()
    {
        constexpr int kBlock = 512;
        std::vector<float> all;
        std::vector<float> block(kBlock * kOutputChannels);
        int got = kBlock;
        while (got == kBlock) {
            got = source_->render(block.data(), kBlock);
            all.insert(all.end(), block.begin(), block.begin() + got * kOutputChannels);
        }
        return all;
    }

private:
    SynthHost synth_{kOutputRate};  // never loaded: only wave files are opened here
    std::unique_ptr<Source> source_;
};

// Writes a file as writeWav does and renders it to its end as the player would.
std::vector<float> writeAndRender(int rate, int channels, int format, int64_t frames,
                                  const std::function<double(int64_t, int)>& sample)
{
    TempFolder dir;
    const auto path = dir.path("sound.wav");
    writeWav(path, rate, channels, format, frames, sample);
    return Renderer(path).renderToEnd();
}

// Least-squares fit of a sine at kToneHz to samples [from, to): amplitude a
// and phase p of a * sin(w n + p), and what is left over.
struct SineFit {
    double amplitude;
    double phase;
    double residualEnergy;
    double signalEnergy;

    double sinadDb() const { return 10 * std::log10(signalEnergy / residualEnergy); }
};

SineFit fitTone(const std::vector<double>& y, size_t from, size_t to)
{
    const double w = 2 * std::numbers::pi * kToneHz / kOutputRate;
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (size_t n = from; n < to; ++n) {
        const double s = std::sin(w * double(n)), c = std::cos(w * double(n));
        ss += s * s, sc += s * c, cc += c * c, ys += y[n] * s, yc += y[n] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;  // y ~ a sin + b cos
    SineFit fit{std::hypot(a, b), std::atan2(b, a), 0, 0};
    for (size_t n = from; n < to; ++n) {
        const double model = a * std::sin(w * double(n)) + b * std::cos(w * double(n));
        fit.signalEnergy += model * model;
        fit.residualEnergy += (y[n] - model) * (y[n] - model);
    }
    return fit;
}

// The tone's frequency from how far its phase moves between the first and the
// last 50 ms of [from, to): any drift or lost frame shows as a phase step.
double measuredHz(const std::vector<double>& y, size_t from, size_t to)
{
    const size_t window = kOutputRate / 20;
    const double early = fitTone(y, from, from + window).phase;
    const double late = fitTone(y, to - window, to).phase;
    const double step = std::remainder(late - early, 2 * std::numbers::pi);
    return kToneHz + step / (2 * std::numbers::pi) / (double(to - window - from) / kOutputRate);
}

struct ToneCase {
    std::string name;
    int rate;
    int format;  // libsndfile's sub-format
    int64_t frames;
    int channels;
    double leastSinadDb;
};

std::string formatName(int format)
{
    switch (format) {
    case SF_FORMAT_PCM_16: return "16bit";
    case SF_FORMAT_PCM_24: return "24bit";
    case SF_FORMAT_FLOAT: return "Float";
    default: return "Ulaw";
    }
}

ToneCase toneCase(int rate, int format, int64_t frames, int channels, double leastSinadDb)
{
    return {std::to_string(rate) + "Hz" + formatName(format) + "_" + std::to_string(frames) + "frames",
            rate,
            format,
            frames,
            channels,
            leastSinadDb};
}

// Every rate and sample size with half a second of tone; then the short and
// low-rate files whose end used to be lost. u-law holds 8-bit samples, so its
// distortion is bounded by its own quantisation (about 38 dB), not by the conversion.
std::vector<ToneCase> toneCases()
{
    std::vector<ToneCase> cases;
    for (int rate : {8000, 11025, 22050, 32000, 44100, 88200, 96000, 192000}) {
        for (int format : {SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_FLOAT}) {
            cases.push_back(toneCase(rate, format, rate / 2 + 1, 2, 80));
        }
    }
    cases.push_back(toneCase(8000, SF_FORMAT_ULAW, 1600, 1, 30));      // 0.2 s
    cases.push_back(toneCase(44100, SF_FORMAT_PCM_16, 11025, 2, 80));  // 250 ms
    return cases;
}

void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.name; }

class ConvertedTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ConvertedTone, KeepsLengthPitchAndPurityToTheLastMillisecond)
{
    const ToneCase& c = GetParam();
    const auto out = writeAndRender(c.rate, c.channels, c.format, c.frames,
                                    [&](int64_t f, int channel) { return tone(f, c.rate, channel); });

    const double expectedFrames = double(c.frames) * kOutputRate / c.rate;
    const size_t frames = out.size() / kOutputChannels;
    EXPECT_NEAR(double(frames), expectedFrames, 1.0);
    ASSERT_GT(frames, 2 * kEdgeFrames);

    for (int channel = 0; channel < kOutputChannels; ++channel) {
        SCOPED_TRACE(channel ? "right" : "left");
        const int sign = c.channels == 2 && channel == 1 ? -1 : 1;
        const auto y = channelOf(out, channel);
        const SineFit fit = fitTone(y, kEdgeFrames, frames - kEdgeFrames);
        EXPECT_NEAR(fit.amplitude, kToneAmplitude, 0.01);
        // The phase the ideal tone has at output frame 0: none of it lost or added on the way.
        EXPECT_NEAR(std::remainder(fit.phase - (sign > 0 ? 0 : std::numbers::pi), 2 * std::numbers::pi), 0.0,
                    1e-3);
        EXPECT_GE(fit.sinadDb(), c.leastSinadDb);
        EXPECT_NEAR(measuredHz(y, kEdgeFrames, frames - kEdgeFrames), kToneHz, 0.01);

        // The last millisecond holds the tone, in time with the rest of it.
        const size_t lastMs = kOutputRate / 1000;
        const SineFit end = fitTone(y, frames - lastMs, frames);
        EXPECT_GT(end.amplitude, kToneAmplitude / 2) << "the end is not heard";
        EXPECT_NEAR(std::remainder(end.phase - fit.phase, 2 * std::numbers::pi), 0.0, 0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ConvertedTone, ::testing::ValuesIn(toneCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SampledPassThrough, HandsAFileAtTheOutputRateOverSampleForSample)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> samples(48013 * kOutputChannels);
    for (float& s : samples) s = noise(random);
    const auto out =
        writeAndRender(kOutputRate, kOutputChannels, SF_FORMAT_FLOAT, 48013,
                       [&](int64_t f, int c) { return samples[size_t(f) * kOutputChannels + size_t(c)]; });
    ASSERT_EQ(out.size(), samples.size());
    EXPECT_EQ(std::memcmp(out.data(), samples.data(), samples.size() * sizeof(float)), 0);
}

// A tone on one input channel, and how much of it each side of the output gets.
struct MixCase {
    const char* name;
    int rate;
    int channels;
    int toneChannel;
    double leftGain;
    double rightGain;
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class ChannelMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(ChannelMix, SpreadsEachInputChannelByTheStandardMatrix)
{
    const MixCase& c = GetParam();
    const auto out =
        writeAndRender(c.rate, c.channels, SF_FORMAT_FLOAT, c.rate / 2, [&](int64_t f, int channel) {
            return channel == c.toneChannel ? tone(f, c.rate, 0) : 0.0;
        });
    const size_t frames = out.size() / kOutputChannels;
    ASSERT_GT(frames, 2 * kEdgeFrames);
    EXPECT_NEAR(fitTone(channelOf(out, 0), kEdgeFrames, frames - kEdgeFrames).amplitude / kToneAmplitude,
                c.leftGain, 1e-4);
    EXPECT_NEAR(fitTone(channelOf(out, 1), kEdgeFrames, frames - kEdgeFrames).amplitude / kToneAmplitude,
                c.rightGain, 1e-4);
}

// 5.1 is FL FR FC LFE BL BR; 7.1 adds SL SR.
INSTANTIATE_TEST_SUITE_P(Layouts, ChannelMix,
                         ::testing::Values(MixCase{"MonoToBothSides", 44100, 1, 0, 1.0, 1.0},
                                           MixCase{"StereoLeftStaysLeft", 32000, 2, 0, 1.0, 0.0},
                                           MixCase{"Surround51Centre", 48000, 6, 2, 0.208182, 0.208182},
                                           MixCase{"Surround51Bass", 48000, 6, 3, 0.090909, 0.090909},
                                           MixCase{"Surround51BackLeft", 44100, 6, 4, 0.251818, 0.154545},
                                           MixCase{"Surround71SideRight", 48000, 8, 7, 0.085867, 0.194133}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelMix, RefusesMoreChannelsThanItMixesDown)
{
    TempFolder dir;
    const auto path = dir.path("nine.wav");
    writeWav(path, 48000, 9, SF_FORMAT_PCM_16, 100, [](int64_t, int) { return 0.0; });
    SynthHost synth(kOutputRate);
    try {
        openMediaSource(path, synth);
        FAIL() << "a 9-channel file was opened";
    } catch (const EMCIDeviceError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "\"" + path + "\" has 9 channels at 48000 Hz, which this player cannot play");
    }
}

TEST(SampledSeek, RendersFromTheSeekAsTheUnsoughtRenderDoes)
{
    TempFolder dir;
    const auto path = dir.path("tone44k.wav");
    writeWav(path, 44100, 2, SF_FORMAT_PCM_16, 44100, [](int64_t f, int c) { return tone(f, 44100, c); });
    const auto whole = Renderer(path).renderToEnd();

    // 500 ms is input frame 22050 and output frame 24000, both exact.
    Renderer sought(path);
    sought.renderToEnd();  // a seek after the end, with the resampler drained
    sought.seekMs(500);
    const auto fromSeek = sought.renderToEnd();
    const size_t seekFrame = 24000;
    ASSERT_EQ(fromSeek.size(), whole.size() - seekFrame * kOutputChannels);

    // The resampler starts afresh at the seek, as if the file began there, so
    // its output settles onto the unsought one within about half its filter's
    // length (measured: 2e-5 apart after 1 ms, float rounding, 4e-7, after
    // 2 ms). From 5 ms on they must agree to 3e-6 (-110 dBFS): float rounding
    // with room to spare, far below the 16-bit file's own noise (-98 dBFS).
    const size_t settled = kOutputRate / 200;
    double worst = 0;
    for (size_t i = settled * kOutputChannels; i < fromSeek.size(); ++i) {
        worst = std::max(worst, std::fabs(double(fromSeek[i]) - whole[seekFrame * kOutputChannels + i]));
    }
    EXPECT_LT(worst, 3e-6);
}

}  // namespace
}  // namespace media::test
