// libFuzzer target: any bytes written as a MIDI file and played through the
// player on a pulled output with the real synth: open, play a while, seek to
// a point the input chooses, play again, close. One player serves every
// input, so that FluidSynth and its SoundFont load once.

#include "media/MediaError.h"
#include "media/output/PulledOutput.h"
#include "media/player/MediaPlayer.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The small General MIDI SoundFont Debian packages, so that the first lease is quick.
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// Four output periods per pass (the feeder renders ahead of them), enough to
// sound the first notes.
constexpr int kFramesPerPass = 4 * media::PulledOutput::kPeriodFrames;

std::shared_ptr<media::PulledOutput> output;
media::MediaPlayer* player = nullptr;  // lives to the end of the run
std::string songPath;

void writeSong(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(songPath.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

void removeSong() { std::remove(songPath.c_str()); }

void playAWhile(std::vector<float>& frames)
{
    player->play();
    output->pull(frames.data(), kFramesPerPass);
}

// The seek's target from the input's last bytes, within the song's length.
uint32_t seekTarget(const uint8_t* data, size_t size, uint32_t lengthMs)
{
    uint32_t chosen = 0;
    for (size_t i = size >= 4 ? size - 4 : 0; i < size; ++i) chosen = chosen << 8 | data[i];
    return chosen % (lengthMs + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TONVALE_SOUNDFONT", kSoundFont, 1);
    songPath = "/tmp/fuzz-midi-play-" + std::to_string(getpid()) + ".mid";
    std::atexit(removeSong);
    output = std::make_shared<media::PulledOutput>();
    player = new media::MediaPlayer(
        [](const std::string&) { return std::shared_ptr<media::AudioOutput>(output); });
    player->setTimeFormatMilliseconds();
    player->startSoundFontLoad();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeSong(data, size);
    std::vector<float> frames(static_cast<size_t>(kFramesPerPass) * media::kOutputChannels);
    try {
        player->open(songPath);
        playAWhile(frames);
        player->seek(seekTarget(data, size, player->length()));
        playAWhile(frames);
        player->close();
    } catch (const media::EMCIDeviceError&) {
        // A file that is no MIDI or Wave file, or one that fails, is refused
        // with the player's message.
    }
    return 0;
}
