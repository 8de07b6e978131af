#include "MediaFiles.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace ui::test {

std::string MediaFolder::path(const std::string& name) const
{
    return dir_.filePath(QString::fromStdString(name)).toStdString();
}

std::string MediaFolder::wav(const std::string& name, int ms) { return tone(name, 440, ms, 0.03); }

std::string MediaFolder::tone(const std::string& name, double hz, int ms, double amplitude)
{
    const std::string file = path(name);
    constexpr int kRate = 44100;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) throw std::runtime_error(sf_strerror(nullptr));
    const int frames = kRate / 1000 * ms;
    std::vector<short> samples(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f)
        samples[2 * f] = samples[2 * f + 1] =
            static_cast<short>(32767 * amplitude * std::sin(2 * std::numbers::pi * hz * f / kRate));
    sf_writef_short(out, samples.data(), frames);
    sf_close(out);
    return file;
}

std::string MediaFolder::junk(const std::string& name, const std::string& bytes)
{
    const std::string file = path(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

}  // namespace ui::test
