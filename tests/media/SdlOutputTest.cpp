// The real output path once through SDL: the disk driver writes what would be
// heard, the dummy driver plays in real time.

#include "harness/TempFolder.h"
#include "media/libraries/LibraryPreload.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace media::test {
namespace {

// Plays a file through the SDL output until its notice comes; checks that the
// notice reports the end and returns the position then.
uint32_t playToEnd(const std::string& path)
{
    NoticeQueue notices;
    MediaPlayer player;
    player.setNoticeSink(notices.sink());
    player.open(path);
    player.play();
    EXPECT_EQ(player.mode(), DeviceMode::Playing);
    const auto notice = notices.next();
    EXPECT_TRUE(notice && player.judge(*notice) == NoticeResult::Successful);
    return player.position();
}

TEST(SdlDiskOutput, WritesTheFileSamples)
{
    TempFolder dir;
    const auto wav = dir.path("ramp.wav");
    const auto capture = dir.path("capture.raw");
    constexpr int kFrames = 9600;
    writeRampWav(wav, kOutputRate, kOutputChannels, kFrames);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    // In real time (the driver's own delay), so that a busy machine cannot
    // leave the feeder behind a driver that runs flat out.
    unsetenv("SDL_DISKAUDIODELAY");
    playToEnd(wav);
    const auto written = harness::readFloats(capture);
    const auto first = std::find_if(written.begin(), written.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(first, written.end()) << "nothing was written";
    const size_t start = static_cast<size_t>(first - written.begin());
    ASSERT_GE(written.size() - start, size_t{kFrames} * 2);
    for (size_t f = 0; f < kFrames; ++f) {
        ASSERT_EQ(written[start + 2 * f], rampSample(static_cast<int64_t>(f), 0)) << "frame " << f;
        ASSERT_EQ(written[start + 2 * f + 1], rampSample(static_cast<int64_t>(f), 1)) << "frame " << f;
    }
}

TEST(SdlDummyOutput, PlaysInRealTimeAndReportsTheEnd)
{
    TempFolder dir;
    const auto wav = dir.path("short.wav");
    writeRampWav(wav, 44100, 2, 4410);  // 100 ms
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(playToEnd(wav), 100u);
}

// SDL2 is loaded at run time: an output opens while its preload is under way.
TEST(SdlDummyOutput, OpensWhileSdlIsPreloaded)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    preloadMediaLibraries();
    EXPECT_GT(openSdlOutput()->periodFrames(), 0);
    preloadMediaLibraries();  // once per process: this one does nothing
}

// A read while the audio side hands a period over must see the period and
// the time it was handed as one: mixing them put the position back by a period.
TEST(SdlDummyOutput, PositionNeverStepsBackWithinAPlay)
{
    TempFolder dir;
    const auto wav = dir.path("long.wav");
    writeRampWav(wav, kOutputRate, kOutputChannels, kOutputRate * 3 / 2);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    NoticeQueue notices;
    MediaPlayer player;
    player.setNoticeSink(notices.sink());
    player.open(wav);
    player.play();
    uint32_t last = 0;
    int reads = 0, stepsBack = 0;
    while (player.mode() == DeviceMode::Playing) {
        const uint32_t now = player.position();
        if (now < last) ++stepsBack;
        last = std::max(last, now);
        ++reads;
    }
    EXPECT_EQ(stepsBack, 0) << "in " << reads << " reads";
    EXPECT_EQ(player.position(), player.length());
    EXPECT_TRUE(notices.next());
}

}  // namespace
}  // namespace media::test
