/*
 * Writes each tone as a WAV file and enters it in a list of 50 two-line slots, title before path,
 * both lines empty past the last tone.
 */
#include "ToneMedia.h"

#include "harness/WavWriter.h"

#include <sndfile.h>

#include <fstream>
#include <stdexcept>

namespace e2e {
namespace {

constexpr int kRate = 44100;
constexpr int kSlots = 50;

}  // namespace

void writeTone(const std::string& path, double hz, int ms)
{
    // Widened before multiplying, as a 32-bit int would overflow past about 48 seconds; 1500 ms
    // gives 66150 frames.
    const int64_t frames = int64_t{ms} * kRate / 1000;
    harness::writeWav(path, kRate, 2, SF_FORMAT_PCM_16, frames, harness::quadratureTone(kRate, hz, 0.5));
}

void writeToneList(const std::string& dir, const std::vector<Tone>& tones)
{
    std::ofstream list(dir + "/list.mlf", std::ios::binary);
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string title, path;
        if (slot <= int(tones.size())) {
            const Tone& tone = tones[size_t(slot - 1)];
            if (!tone.ms) throw std::invalid_argument("a tone to write needs a length");
            path = dir + "/tone-" + std::to_string(slot) + ".wav";
            writeTone(path, tone.hz, *tone.ms);
            title = "Tone " + std::to_string(slot);
        }
        list << title << "\r\n" << path << "\r\n";
    }
    // The stream's state is tested only here, so this catches a failed open as well as a failed
    // write.
    if (!list.flush()) throw std::runtime_error("cannot write " + dir + "/list.mlf");
}

}  // namespace e2e
