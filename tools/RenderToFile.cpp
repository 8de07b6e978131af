#include "RenderToFile.h"

#include "media/AudioOutput.h"
#include "media/RenderMedia.h"

#include <sndfile.h>

#include <memory>
#include <stdexcept>

namespace {

// A 48 kHz stereo 16-bit WAV file being written.
class WavWriter {
public:
    explicit WavWriter(const std::string& path)
    {
        SF_INFO info{};
        info.samplerate = media::kOutputRate;
        info.channels = media::kOutputChannels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        file_ = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file_) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
        sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    }
    ~WavWriter() { sf_close(file_); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(const float* frames, int count)
    {
        if (sf_writef_float(file_, frames, count) != count) throw std::runtime_error(sf_strerror(file_));
    }

private:
    SNDFILE* file_ = nullptr;
};

}  // namespace

void renderToFile(const std::string& input, const std::string& output)
{
    // Made once the input opens, so that a failed open leaves no file behind.
    std::unique_ptr<WavWriter> writer;
    const auto opened = [&] {
        if (!writer) writer = std::make_unique<WavWriter>(output);
        return writer.get();
    };
    media::renderMedia(input, [&](const float* frames, int count) { opened()->write(frames, count); });
    opened();  // an empty medium gives an empty file
}
