// Length, position and seek in milliseconds, for sampled audio and MIDI, and
// what the output receives.

#include "harness/StreamedFlac.h"
#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace media::test {
namespace {

using namespace media::smf::test;

struct LengthCase {
    const char* name;
    int rate;
    int channels;
    int64_t frames;
    uint32_t lengthMs;  // frames x 1000 / rate, truncated
};

class WavLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(WavLength, IsFramesTimesThousandOverRateTruncated)
{
    TempFolder dir;
    const auto path = dir.path("x.wav");
    writeRampWav(path, GetParam().rate, GetParam().channels, GetParam().frames);
    PulledPlayer p;
    p.openFile(path);
    EXPECT_EQ(p.player.deviceType(), DeviceType::WaveAudio);
    EXPECT_EQ(p.player.length(), GetParam().lengthMs);
    EXPECT_EQ(p.player.position(), 0u);
    p.player.play();
    p.pullToEnd();
    EXPECT_EQ(p.player.position(), GetParam().lengthMs);
}

INSTANTIATE_TEST_SUITE_P(Files, WavLength,
                         ::testing::Values(LengthCase{"Stereo48k", 48000, 2, 12345, 257},
                                           LengthCase{"Mono44k", 44100, 1, 44100 * 2 + 1, 2000},
                                           LengthCase{"Surround22k", 22050, 6, 22049, 999},
                                           LengthCase{"Empty", 48000, 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A FLAC file whose header gives no length (written through a pipe): the
// length is found at open, and the file still plays from its start.
class StreamedFlacLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StreamedFlacLength, IsFoundAndTheFilePlaysFromItsStartAndToItsEnd)
{
    TempFolder dir;
    const auto path = dir.path("streamed.flac");
    harness::writeStreamedFlac(path, GetParam().rate, GetParam().channels, GetParam().frames, rampSample);
    PulledPlayer p;
    p.openFile(path);
    EXPECT_EQ(p.player.length(), GetParam().lengthMs);
    p.player.play();
    const auto samples = p.pull(480);
    for (int f = 0; f < 480; f += 97)
        EXPECT_NEAR(samples[2 * f], rampSample(f, 0), 1.0 / 32768) << "frame " << f;
    p.player.seek(GetParam().lengthMs - 100);
    p.player.play();
    p.pullToEnd();
    EXPECT_EQ(p.player.position(), GetParam().lengthMs);
    EXPECT_EQ(p.player.position(), GetParam().lengthMs);
}

// Short of the first seek the search makes, and far beyond it, ending within a block.
INSTANTIATE_TEST_SUITE_P(Files, StreamedFlacLength,
                         ::testing::Values(LengthCase{"Short", 48000, 2, 30000, 625},
                                           LengthCase{"Long", 48000, 2, 48000 * 9 + 4321, 9090}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavPlayback, HandsTheFileSamplesToTheOutputFromTheStartAndFromASeek)
{
    TempFolder dir;
    const auto path = dir.path("ramp.wav");
    writeRampWav(path, 48000, 2, 48000);
    PulledPlayer p;
    p.openFile(path);
    p.player.play();
    auto samples = p.pull(4800);
    for (int f = 0; f < 4800; f += 997) {
        ASSERT_FLOAT_EQ(samples[2 * f], rampSample(f, 0));
        ASSERT_FLOAT_EQ(samples[2 * f + 1], rampSample(f, 1));
    }
    EXPECT_EQ(p.player.position(), 100u);

    p.player.seek(500);
    EXPECT_EQ(p.player.position(), 500u);
    p.player.play();
    samples = p.pull(480);
    EXPECT_FLOAT_EQ(samples[0], rampSample(24000, 0));
    EXPECT_EQ(p.player.position(), 510u);
}

TEST(WavPlayback, ASeekPastTheEndLandsAtTheLength)
{
    TempFolder dir;
    const auto path = dir.path("ramp.wav");
    writeRampWav(path, 48000, 2, 12000);  // 250 ms
    PulledPlayer p;
    p.openFile(path);
    for (const uint32_t target : {251u, 60000u, UINT32_MAX}) {
        p.player.seek(target);
        EXPECT_EQ(p.player.position(), 250u) << "seek to " << target;
    }
}

TEST(WavPlayback, ConvertsOtherRatesAndChannelCountsToTheOutputFormat)
{
    TempFolder dir;
    const auto path = dir.path("mono.wav");
    writeRampWav(path, 24000, 1, 24000);
    PulledPlayer p;
    p.openFile(path);
    p.player.play();
    const auto samples = p.pullToEnd();
    // One second at 24 kHz becomes about one second at 48 kHz, both channels alike.
    const size_t nonSilent = [&] {
        size_t last = 0;
        for (size_t i = 0; i < samples.size(); i += 2)
            if (samples[i] != 0.0f) last = i / 2;
        return last;
    }();
    EXPECT_NEAR(static_cast<double>(nonSilent), 48000.0, 64.0);
    EXPECT_FLOAT_EQ(samples[2 * 1000], samples[2 * 1000 + 1]);
}

// MIDI length is the time of the last event by the tempo map.
struct MidiLengthCase {
    const char* name;
    Bytes file;
    uint32_t lengthMs;
};

class MidiLength : public ::testing::TestWithParam<MidiLengthCase> {};

TEST_P(MidiLength, FollowsTheTempoMap)
{
    TempFolder dir;
    const auto path = dir.path("song.mid");
    writeBytes(path, GetParam().file);
    PulledPlayer p;
    p.openFile(path);
    EXPECT_EQ(p.player.deviceType(), DeviceType::Sequencer);
    EXPECT_EQ(p.player.length(), GetParam().lengthMs);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MidiLength,
    ::testing::Values(
        // 96 ticks a quarter: 192 ticks at 500000 us (1 s), then 192 at 250000 us (0.5 s),
        // then 48 at 1000000 us (0.5 s): 2000 ms.
        MidiLengthCase{"TempoChanges",
                       header(0, 1, 96) +
                           track(tempo(0, 500000) + event(0, {0x90, 60, 100}) + tempo(192, 250000) +
                                 event(0, {0x80, 60, 0}) + tempo(192, 1000000) + endOfTrack(48)),
                       2000},
        // 25 frames a second, 40 ticks a frame: 1000 ticks a second; tempo is ignored.
        MidiLengthCase{"Smpte25",
                       header(0, 1, 0xE728) + track(tempo(0, 1000000) + event(0, {0x90, 60, 100}) +
                                                    event(2000, {60, 0}) + endOfTrack(500)),
                       2500},
        // Running status: the second and third notes carry no status byte.
        MidiLengthCase{"RunningStatus",
                       header(0, 1, 480) + track(event(0, {0x90, 60, 100}) + event(480, {62, 100}) +
                                                 event(480, {64, 100}) + endOfTrack(480)),
                       1500}),
    [](const auto& info) { return std::string(info.param.name); });

// Energy of the difference of two renders relative to the first one's.
double relativeDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    double signal = 0, difference = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        signal += double(a[i]) * a[i];
        difference += double(a[i] - b[i]) * (a[i] - b[i]);
    }
    return signal > 0 ? difference / signal : 1.0;
}

TEST(MidiSeek, ChasesProgramControllersAndBendSoThatPlayingOnSoundsAsFromTheStart)
{
    // Before 1 s: program 40, volume 30, pan left, a bend up; notes only after 1.5 s.
    const Bytes song =
        header(0, 1, 96) + track(tempo(0, 500000) + event(0, {0xC0, 40}) + event(0, {0xB0, 7, 30}) +
                                 event(0, {0xB0, 10, 0}) + event(0, {0xE0, 0, 0x50}) +
                                 event(288, {0x90, 64, 110}) + event(96, {0x80, 64, 0}) + endOfTrack(96));
    TempFolder dir;
    const auto path = dir.path("chase.mid");
    writeBytes(path, song);
    measureLoudness(path);

    PulledPlayer fromStart;
    fromStart.openFile(path);
    fromStart.player.play();
    fromStart.pull(48000);
    const auto reference = fromStart.pull(48000);

    PulledPlayer sought;
    sought.openFile(path);
    sought.player.seek(1000);
    sought.player.play();
    const auto chased = sought.pull(48000);

    EXPECT_LT(relativeDifference(reference, chased), 0.01);
}

double energy(const std::vector<float>& samples)
{
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return sum;
}

TEST(MidiSeek, CutsTheNotesThatSoundAtTheOldPosition)
{
    // An organ note held from 0 to 3 s, nothing else.
    const Bytes song =
        header(0, 1, 96) + track(tempo(0, 500000) + event(0, {0xC0, 19}) + event(0, {0x90, 60, 120}) +
                                 event(576, {0x80, 60, 0}) + endOfTrack(192));
    TempFolder dir;
    const auto path = dir.path("held.mid");
    writeBytes(path, song);
    PulledPlayer p;
    p.openFile(path);
    p.player.play();
    const double sounding = energy(p.pull(24000));
    ASSERT_GT(sounding, 0.0);
    p.player.seek(1000);
    p.player.play();
    p.pull(4800);  // what was rendered before the seek may ring out briefly
    EXPECT_LT(energy(p.pull(24000)), sounding * 1e-4);
}

TEST(MidiOpen, StartsTheNewSongWithNothingOfThePreviousOneSounding)
{
    // A loud held organ chord, then a song that starts at once with a quiet
    // piano note on a key of that chord.
    const Bytes held = header(0, 1, 96) + track(event(0, {0xC0, 19}) + event(0, {0x90, 60, 127}) +
                                                event(0, {0x90, 64, 127}) + endOfTrack(960));
    const Bytes quiet =
        header(0, 1, 96) + track(event(0, {0x90, 60, 30}) + event(96, {0x80, 60, 0}) + endOfTrack(96));
    TempFolder dir;
    const auto heldPath = dir.path("held.mid");
    const auto quietPath = dir.path("quiet.mid");
    writeBytes(heldPath, held);
    writeBytes(quietPath, quiet);
    measureLoudness(heldPath);
    measureLoudness(quietPath);

    PulledPlayer fresh;
    fresh.openFile(quietPath);
    fresh.player.play();
    const auto alone = fresh.pull(24000);

    PulledPlayer p;
    p.openFile(heldPath);
    p.player.play();
    p.pull(24000);
    p.openFile(quietPath);
    p.player.play();
    EXPECT_LT(relativeDifference(alone, p.pull(24000)), 0.01);
}

TEST(MidiPlayback, EndsAtTheLastEventAndReportsSuccess)
{
    const Bytes song =
        header(0, 1, 96) + track(event(0, {0x90, 60, 100}) + event(96, {0x80, 60, 0}) + endOfTrack(0));
    TempFolder dir;
    const auto path = dir.path("short.mid");
    writeBytes(path, song);
    PulledPlayer p;
    p.openFile(path);
    EXPECT_EQ(p.player.length(), 500u);
    p.player.play();
    const auto samples = p.pullToEnd();
    const auto notice = p.notices.next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(p.player.judge(*notice), NoticeResult::Successful);
    EXPECT_GT(energy(samples), 0.0) << "the note was not heard";
}

}  // namespace
}  // namespace media::test
