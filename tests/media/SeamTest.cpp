// Going on to the file set to follow without a break: its first frame right
// after the last one of the file before, one resampler carried across a cut
// at the same rate, a MIDI song's synth handed on unfaded; the notice of the
// end at the seam and the new play taken over from there; and what falls
// back to an ordinary end.

#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include "harness/SeamMeasure.h"
#include "media/output/AudioOutput.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace media::test {
namespace {

using namespace media::smf::test;

constexpr double kHz = 441;
constexpr double kAmplitude = 0.5;
constexpr int64_t kSeamWindow = 4096;  // frames each side of a seam that are measured

// Waits until the file set to follow is ready to follow (bounded, so that a
// fault ends the test).
bool awaitNext(const MediaPlayer& player)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!player.nextReady()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Frames [from, from + frames) of a sine and cosine of kHz at `rate`, as one
// file of a signal cut into several.
void writeToneCut(const std::string& path, int rate, int64_t from, int64_t frames)
{
    const harness::SampleAt tone = harness::quadratureTone(rate, kHz, kAmplitude);
    writeWav(path, rate, 2, SF_FORMAT_FLOAT, frames, [&](int64_t f, int c) { return tone(from + f, c); });
}

// An organ note (loud up to its last frame) lasting `ticks` at division 96 and 120 beats a minute.
void writeOrgan(const std::string& path, uint32_t ticks)
{
    writeBytes(path, header(0, 1, 96) + track(event(0, {0xC0, 19}) + event(0, {0x90, 60, 110}) +
                                              event(ticks, {0x80, 60, 0}) + endOfTrack(0)));
}

void append(std::vector<float>& to, const std::vector<float>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// A player that plays `first` with `second` set to follow.
struct Following : PulledPlayer {
    Following(const std::string& first, const std::string& second)
    {
        openFile(first);
        player.play();
        player.setNext(second);
    }
    // Pulls up to the seam (and a little past it, a block at a time) and
    // takes the next play over: what was heard until then.
    std::vector<float> playToSeamAndTakeOver(const std::string& second)
    {
        std::vector<float> heard = pullToEnd();
        const auto ended = notices.next();
        EXPECT_TRUE(ended);
        if (!ended) return heard;
        EXPECT_EQ(player.judge(*ended), NoticeResult::Successful);
        EXPECT_TRUE(player.wentOnTo(*ended, second));
        return heard;
    }
};

struct CutCase {
    const char* name;
    int rate;
};

class ToneCut : public ::testing::TestWithParam<CutCase> {};

// A sine cut into two files plays on as one sine: no silent frame at the
// seam, and the frames around it stay on the sine (at 44.1 kHz because one
// resampler carries on across the cut).
TEST_P(ToneCut, PlaysOnAsOneSine)
{
    const int rate = GetParam().rate;
    const int64_t firstFrames = rate + 123, secondFrames = rate / 2;
    TempFolder dir;
    const auto first = dir.path("first.wav"), second = dir.path("second.wav");
    writeToneCut(first, rate, 0, firstFrames);
    writeToneCut(second, rate, firstFrames, secondFrames);

    Following p(first, second);
    ASSERT_TRUE(awaitNext(p.player));
    std::vector<float> heard = p.playToSeamAndTakeOver(second);
    EXPECT_EQ(p.player.length(), 500u);
    append(heard, p.pullToEnd());
    p.expectSuccessfulEnd();

    const int64_t seam = firstFrames * kOutputRate / rate;
    ASSERT_GT(int64_t(heard.size()) / 2, seam + kSeamWindow);
    EXPECT_EQ(harness::longestSilentRun(heard, seam - kSeamWindow, seam + kSeamWindow, 0.05f), 0);
    EXPECT_LT(harness::sineFitResidual(heard, seam - kSeamWindow, seam + kSeamWindow, kHz, kOutputRate),
              0.02);
}

INSTANTIATE_TEST_SUITE_P(Rates, ToneCut,
                         ::testing::Values(CutCase{"At48kHz", 48000}, CutCase{"At44k1Hz", 44100}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the output rate the seam is exact: the notice comes when the output
// reaches it, the device shows the first file at its end until the next
// play is taken over, and that play's position starts at 0 there.
TEST(Seam, NoticeAtTheSeamAndTheNextPlayFromZero)
{
    TempFolder dir;
    const auto first = dir.path("first.wav"), second = dir.path("second.wav");
    writeToneCut(first, kOutputRate, 0, kOutputRate);
    writeToneCut(second, kOutputRate, kOutputRate, kOutputRate / 2);
    Following p(first, second);
    ASSERT_TRUE(awaitNext(p.player));

    const std::vector<float> before = p.pull(kOutputRate - 1);
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    EXPECT_FALSE(p.notices.next(std::chrono::milliseconds(50)));
    const std::vector<float> last = p.pull(1);
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_EQ(p.player.position(), 1000u);
    const auto ended = p.notices.next();
    ASSERT_TRUE(ended);
    EXPECT_EQ(p.player.judge(*ended), NoticeResult::Successful);
    ASSERT_TRUE(p.player.wentOnTo(*ended, second));
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    EXPECT_EQ(p.player.length(), 500u);
    EXPECT_EQ(p.player.position(), 0u);

    const std::vector<float> after = p.pull(480);
    EXPECT_EQ(p.player.position(), 10u);
    const harness::SampleAt tone = harness::quadratureTone(kOutputRate, kHz, kAmplitude);
    EXPECT_FLOAT_EQ(last[0], float(tone(kOutputRate - 1, 0)));
    for (int f = 0; f < 480; f += 53)
        ASSERT_FLOAT_EQ(after[size_t(2 * f)], float(tone(kOutputRate + f, 0))) << f;
}

// MIDI to MIDI, WAV to MIDI and MIDI to WAV: the follower's frames start
// right after the last frame of the one before, as the follower sounds
// alone (a song after a song adds the release of the notes before: the sound
// goes on through the seam); a song followed by anything ends unfaded.
TEST(Seam, MidiAndWaveFollowEachOther)
{
    TempFolder dir;
    const auto song = dir.path("organ.mid"), tone = dir.path("tone.wav");
    writeOrgan(song, 192);  // one second
    measureLoudness(song);  // every play of it at the same level, wherever the measure runs
    writeToneCut(tone, kOutputRate, 0, kOutputRate);
    struct Pair {
        std::string first, second;
    };
    for (const Pair& pair : {Pair{song, song}, Pair{tone, song}, Pair{song, tone}}) {
        SCOPED_TRACE(pair.first + " then " + pair.second);
        PulledPlayer alone;
        alone.openFile(pair.second);
        alone.player.play();
        const std::vector<float> secondAlone = alone.pull(kSeamWindow);

        Following p(pair.first, pair.second);
        ASSERT_TRUE(awaitNext(p.player));
        std::vector<float> heard = p.playToSeamAndTakeOver(pair.second);
        append(heard, p.pullToEnd());
        const int64_t seam = kOutputRate;
        ASSERT_GT(int64_t(heard.size()) / 2, seam + kSeamWindow);
        if (pair.first == song && pair.second == song) {
            // Below -90 dBFS, no more than a zero crossing of the note's wave.
            EXPECT_LE(harness::longestSilentRun(heard, seam - kSeamWindow, seam + kSeamWindow, 3.1623e-5f),
                      1);
        } else {
            for (size_t i = 0; i < secondAlone.size(); ++i)
                ASSERT_NEAR(heard[size_t(seam * 2) + i], secondAlone[i], 1e-6)
                    << "sample " << i << " after the seam";
        }
        if (pair.first == song) {
            const auto peak = [&](int64_t from, int64_t to) {
                float loudest = 0;
                for (int64_t i = from * 2; i < to * 2; ++i)
                    loudest = std::max(loudest, std::abs(heard[size_t(i)]));
                return loudest;
            };
            EXPECT_GT(peak(seam - 48, seam), 0.5f * peak(seam - 4800, seam - 240))
                << "the song was faded out";
        }
    }
}

// What falls back to an ordinary end: a next file that cannot be opened
// (its open then fails as it would have), and a follower withdrawn.
TEST(Seam, WithoutAFollowerTheMediaEndsAsEver)
{
    TempFolder dir;
    const auto first = dir.path("first.wav"), second = dir.path("second.wav");
    writeToneCut(first, kOutputRate, 0, kOutputRate);
    writeToneCut(second, kOutputRate, kOutputRate, kOutputRate / 2);
    const auto missing = dir.path("missing.wav");
    PulledPlayer plain;
    const std::string openFailure = plain.openError(missing);
    ASSERT_FALSE(openFailure.empty());

    for (const bool withdrawn : {false, true}) {
        SCOPED_TRACE(withdrawn ? "withdrawn" : "cannot be opened");
        Following p(first, withdrawn ? second : missing);
        if (withdrawn) {
            ASSERT_TRUE(awaitNext(p.player));
            p.player.clearNext();
        }
        p.pullToEnd();
        const auto ended = p.notices.next();
        ASSERT_TRUE(ended);
        EXPECT_EQ(p.player.judge(*ended), NoticeResult::Successful);
        EXPECT_FALSE(p.player.wentOnTo(*ended, withdrawn ? second : missing));
        EXPECT_EQ(p.player.position(), 1000u);
        EXPECT_FALSE(p.output->hasFeed());
        if (!withdrawn) { EXPECT_EQ(p.openError(missing), openFailure); }
    }
}

// Stop in the last instant never advances; a seek back while the follower's
// first frames are rendered ahead moves the first file, and the follower
// starts from its beginning at the later seam all the same.
TEST(Seam, StopOrSeekJustBeforeTheSeam)
{
    TempFolder dir;
    const auto first = dir.path("first.wav"), second = dir.path("second.wav");
    writeToneCut(first, kOutputRate, 0, kOutputRate);
    writeToneCut(second, kOutputRate, kOutputRate, kOutputRate / 2);
    {
        Following p(first, second);
        ASSERT_TRUE(awaitNext(p.player));
        p.pull(kOutputRate - 100);
        p.player.close();
        const auto cut = p.notices.next();
        ASSERT_TRUE(cut);
        EXPECT_EQ(p.player.judge(*cut), NoticeResult::Aborted);
        EXPECT_TRUE(p.notices.staysQuiet());
    }
    Following p(first, second);
    ASSERT_TRUE(awaitNext(p.player));
    p.pull(kOutputRate - 100);  // the follower's frames are in the ring by now
    p.player.seek(500);
    const auto cut = p.notices.next();
    ASSERT_TRUE(cut);
    EXPECT_EQ(p.player.judge(*cut), NoticeResult::Aborted);
    EXPECT_EQ(p.player.length(), 1000u);
    p.player.play();
    ASSERT_TRUE(awaitNext(p.player));
    const std::vector<float> rest = p.pull(kOutputRate / 2);
    const harness::SampleAt tone = harness::quadratureTone(kOutputRate, kHz, kAmplitude);
    EXPECT_FLOAT_EQ(rest[0], float(tone(kOutputRate / 2, 0)));
    const auto ended = p.notices.next();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(p.player.wentOnTo(*ended, second));
    const std::vector<float> after = p.pull(100);
    EXPECT_FLOAT_EQ(after[0], float(tone(kOutputRate, 0)));
    EXPECT_FLOAT_EQ(after[198], float(tone(kOutputRate + 99, 0)));
}

// Tracks shorter than what is rendered ahead, at a rate that is converted:
// the file to follow is offered before, during and after the flush of the
// resampler at the end of the one before (a flushed resampler is never
// carried on), and every end still comes, on to the next.
TEST(Seam, ShortTracksFollowWhereverTheOfferFalls)
{
    TempFolder dir;
    const auto path = dir.path("short.wav");
    writeToneCut(path, 1000, 0, 300);
    for (int round = 0; round < 40; ++round) {
        Following p(path, path);
        if (round % 2) { ASSERT_TRUE(awaitNext(p.player)); }
        for (int track = 0; track < 3; ++track) {
            p.pullToEnd();
            const auto ended = p.notices.next();
            ASSERT_TRUE(ended);
            ASSERT_EQ(p.player.judge(*ended), NoticeResult::Successful);
            if (!p.player.wentOnTo(*ended, path)) break;  // offered too late: an ordinary end
            p.player.setNext(path);
        }
    }
}

}  // namespace
}  // namespace media::test
