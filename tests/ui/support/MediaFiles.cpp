#include "MediaFiles.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace ui::test {

std::string MediaFolder::path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

std::string MediaFolder::wav(const std::string& name, int ms)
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
        samples[2 * f] = samples[2 * f + 1] = static_cast<short>(1000 * std::sin(f * 0.0626));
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
