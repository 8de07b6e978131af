// The player's volume: a gain on every frame the output gets, kept from one
// track to the next, heard from the next period the output asks for, and
// never more than unity. Compared sample by sample with the same play at
// unity, through the player on a pulled output.

#include "media/output/AudioOutput.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace media::test {
namespace {

constexpr int64_t kFrames = kOutputRate / 2;

// A tone at the output's rate (no conversion), so that each sample the output
// gets is the file's own at unity.
std::string writeTone(const TempFolder& dir, const std::string& name)
{
    const std::string path = dir.path(name);
    writeWav(path, kOutputRate, kOutputChannels, SF_FORMAT_FLOAT, kFrames,
             harness::quadratureTone(kOutputRate, 440, 0.9));
    return path;
}

std::vector<float> playToEnd(PulledPlayer& p, const std::string& path)
{
    p.openFile(path);
    p.player.play();
    return p.pullToEnd();
}

// The tone's samples as the output gets them at unity.
std::vector<float> atUnity(const std::string& path)
{
    PulledPlayer p;
    std::vector<float> played = playToEnd(p, path);
    EXPECT_GE(played.size(), size_t(kFrames * kOutputChannels));
    played.resize(size_t(kFrames * kOutputChannels));
    return played;
}

// Every sample of `unity` is heard `gain` times in `played` (a product the
// output's float arithmetic makes exactly for these gains). A play pulled to
// its end may run on in silence for a varying while: only the samples of
// `unity` are compared.
void expectScaled(const std::vector<float>& played, const std::vector<float>& unity, float gain)
{
    ASSERT_GE(played.size(), unity.size());
    size_t wrong = 0;
    for (size_t i = 0; i < unity.size(); ++i) {
        if (played[i] != unity[i] * gain && wrong++ == 0)
            ADD_FAILURE() << "first at sample " << i << ": " << played[i] << ", not " << unity[i] * gain;
    }
    EXPECT_EQ(wrong, 0u) << "of " << played.size() << " samples";
}

struct GainCase {
    const char* name;
    double set;
    double reads;  // what volume() gives back, and the factor heard
};

const std::vector<GainCase> kGains{
    {"unity", 1.0, 1.0},
    {"half", 0.5, 0.5},
    {"a quarter", 0.25, 0.25},
    {"silence", 0.0, 0.0},
    {"negative is silence", -0.5, 0.0},
    {"above unity is unity", 2.0, 1.0},
    {"NaN is silence", std::numeric_limits<double>::quiet_NaN(), 0.0},
};

TEST(OutputGain, ScalesEverySampleTheOutputGetsAndReadsBackWithinZeroToOne)
{
    TempFolder dir;
    const std::string tone = writeTone(dir, "tone.wav");
    const std::vector<float> unity = atUnity(tone);
    for (const GainCase& c : kGains) {
        SCOPED_TRACE(c.name);
        PulledPlayer p;
        p.player.setVolume(c.set);
        EXPECT_EQ(p.player.volume(), c.reads);
        expectScaled(playToEnd(p, tone), unity, static_cast<float>(c.reads));
    }
}

// Set once, the gain holds for the next track (a new stream on the same
// output) and for a track after the output was lost and opened anew.
TEST(OutputGain, IsKeptAcrossTracksAndOutputs)
{
    TempFolder dir;
    const std::string first = writeTone(dir, "first.wav");
    const std::string second = writeTone(dir, "second.wav");
    const std::vector<float> unity = atUnity(first);

    PulledPlayer p;
    p.player.setVolume(0.5);
    expectScaled(playToEnd(p, first), unity, 0.5f);
    expectScaled(playToEnd(p, second), unity, 0.5f);
    p.output->loseDevice();
    expectScaled(playToEnd(p, second), unity, 0.5f);
    EXPECT_GE(p.outputsOpened, 2);
    EXPECT_EQ(p.player.volume(), 0.5);
}

// A change while playing is heard from the next period the output asks for:
// the frames already handed over keep the old gain, none after it.
TEST(OutputGain, ChangeWhilePlayingIsHeardFromTheNextPeriod)
{
    TempFolder dir;
    const std::string tone = writeTone(dir, "tone.wav");
    const std::vector<float> unity = atUnity(tone);

    PulledPlayer p;
    p.openFile(tone);
    p.player.play();
    constexpr int kBefore = 3 * PulledOutput::kPeriodFrames;
    const std::vector<float> before = p.pull(kBefore);
    p.player.setVolume(0.25);
    const std::vector<float> after = p.pull(PulledOutput::kPeriodFrames);
    const auto cut = unity.begin() + kBefore * kOutputChannels;
    expectScaled(before, std::vector<float>(unity.begin(), cut), 1.0f);
    expectScaled(after, std::vector<float>(cut, cut + PulledOutput::kPeriodFrames * kOutputChannels), 0.25f);
}

}  // namespace
}  // namespace media::test
