/*
 * Writes WAV files through libsndfile, from ready blocks or from a function of frame and channel.
 * writeWav computes one block at a time and passes it to WavWriter, so its memory use does not
 * grow with the length. A short write throws, and the file is closed when the writer goes.
 */
#include "harness/WavWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace harness {

WavWriter::WavWriter(const std::string& path, int rate, int channels, int format, OutOfRange outOfRange)
    : path_(path),
      file_(nullptr, sf_close)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | format;
    // On failure the pointer stays null, and unique_ptr does not call sf_close on null.
    file_.reset(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file_) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    if (outOfRange == OutOfRange::Clip) sf_command(file_.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

WavWriter::~WavWriter() = default;

void WavWriter::write(const float* frames, int64_t count)
{
    // The writef calls count frames, not samples, so `frames` must hold count * channels values.
    if (sf_writef_float(file_.get(), frames, count) != count)
        throw std::runtime_error("cannot write " + path_ + ": " + sf_strerror(file_.get()));
}

void WavWriter::write(const double* frames, int64_t count)
{
    if (sf_writef_double(file_.get(), frames, count) != count)
        throw std::runtime_error("cannot write " + path_ + ": " + sf_strerror(file_.get()));
}

SampleAt quadratureTone(int rate, double hz, double amplitude)
{
    // Captures by copy, since the function outlives this call. At rate 48000 and 12000 Hz, frame 1
    // has phase pi/2: channel 0 gives the amplitude, channel 1 about 0.
    return [=](int64_t frame, int channel) {
        const double phase = 2 * std::numbers::pi * hz * double(frame) / rate;
        return amplitude * (channel == 0 ? std::sin(phase) : std::cos(phase));
    };
}

void writeWav(const std::string& path, int rate, int channels, int format, int64_t frames,
              const SampleAt& sample)
{
    WavWriter writer(path, rate, channels, format);
    constexpr int64_t kBlock = 16384;
    std::vector<double> block(static_cast<size_t>(kBlock * channels));
    for (int64_t start = 0; start < frames; start += kBlock) {
        // The last block may be short: 40000 frames go out as 16384, 16384 and 7232.
        const int64_t count = std::min(kBlock, frames - start);
        for (int64_t f = 0; f < count; ++f) {
            for (int c = 0; c < channels; ++c)
                block[static_cast<size_t>(f * channels + c)] = sample(start + f, c);
        }
        writer.write(block.data(), count);
    }
}

}  // namespace harness
