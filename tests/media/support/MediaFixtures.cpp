/*
 * Builds the ramp WAV files, measures a song's loudness ahead of its plays, and checks that a play
 * ended well.
 */
#include "MediaFixtures.h"

#include "media/sources/MidiLoudness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

namespace media::test {

float rampSample(int64_t frame, int channel)
{
    // Runs from 1/40000 up to 0.5, then starts again every 20000 frames; odd channels are negated.
    return static_cast<float>((frame % 20000) + 1) / 40000.0f * (channel % 2 ? -1.0f : 1.0f);
}

void writeRampWav(const std::string& path, int rate, int channels, int64_t frames)
{
    writeWav(path, rate, channels, SF_FORMAT_FLOAT, frames, rampSample);
}

void measureLoudness(const std::string& path) { MidiLoudness().measureNow(path); }

void PulledPlayer::expectSuccessfulEnd()
{
    pullToEnd();
    const auto notice = notices.next();
    // Leaves the method here if no notice came, before it is dereferenced below.
    ASSERT_TRUE(notice) << "no notice of the end";
    EXPECT_EQ(player.judge(*notice), NoticeResult::Successful);
}

}  // namespace media::test
