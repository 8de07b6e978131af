#pragma once
// What the media tests add to the shared harness: the ramp their WAV files
// hold, and the check that a play ended as it should.

#include "harness/PulledPlayer.h"
#include "harness/TempFolder.h"
#include "harness/WavWriter.h"

#include <cstdint>
#include <string>

namespace media::test {

using harness::NoticeQueue;
using harness::TempFolder;
using harness::writeBytes;
using harness::writeWav;

// Sample value of channel `c` at frame `f` in the generated WAV files: a
// ramp that differs per channel and never repeats within a test file.
float rampSample(int64_t frame, int channel);

// Writes a WAV file of `frames` frames of rampSample, as 32-bit float.
void writeRampWav(const std::string& path, int rate, int channels, int64_t frames);

// Measures the MIDI song's loudness into the cache the players read, so that
// every play of it is at its measured level: a play of a song not yet
// measured is at its SoundFont's gain, and measures it for later plays.
void measureLoudness(const std::string& path);

struct PulledPlayer : harness::PulledPlayer {
    using harness::PulledPlayer::PulledPlayer;

    // Pulls to the end and checks that the play's notice is judged successful.
    void expectSuccessfulEnd();
};

}  // namespace media::test
