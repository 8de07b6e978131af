/*
 * Makes the tests' sound files and junk files in one folder the object owns, and returns each
 * file's path so that a test can load it.
 */
#include "MediaFiles.h"

#include "harness/WavWriter.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace ui::test {

std::string MediaFolder::path(const std::string& name) const { return folder_.path(name); }

std::string MediaFolder::wav(const std::string& name, int ms) { return tone(name, 440, ms, 0.03); }

std::string MediaFolder::tone(const std::string& name, double hz, int ms, double amplitude)
{
    const std::string file = path(name);
    constexpr int kRate = 44100;
    // The division is in whole numbers, so a millisecond is 44 frames and 1000 ms gives 44000; the
    // 64-bit factor keeps long tones from overflowing.
    const int64_t frames = int64_t{kRate / 1000} * ms;
    harness::writeWav(file, kRate, 2, SF_FORMAT_PCM_16, frames, [=](int64_t frame, int) {
        return amplitude * std::sin(2 * std::numbers::pi * hz * double(frame) / kRate);
    });
    return file;
}

std::string MediaFolder::junk(const std::string& name, const std::string& bytes)
{
    return folder_.write(name, bytes);
}

}  // namespace ui::test
