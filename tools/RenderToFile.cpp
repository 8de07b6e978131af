#include "RenderToFile.h"

#include "media/MediaPlayer.h"
#include "media/PulledOutput.h"

#include <sndfile.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kBlockFrames = 1024;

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
    // Made before the player, whose watcher thread may set it until the player is gone.
    std::atomic<bool> ended{false};
    auto pulled = std::make_shared<media::PulledOutput>();
    media::MediaPlayer player([pulled] { return pulled; });
    player.setNoticeSink([&ended](const media::Notice& n) {
        if (n.result == media::NoticeResult::Successful) ended = true;
    });
    player.open(input);
    player.setTimeFormatMilliseconds();
    WavWriter writer(output);
    int64_t remaining = int64_t{player.length()} * media::kOutputRate / 1000;
    player.play();
    std::vector<float> block(static_cast<size_t>(kBlockFrames) * media::kOutputChannels);
    while (remaining > 0 && !ended) {
        pulled->pull(block.data(), kBlockFrames);
        const int count = static_cast<int>(std::min<int64_t>(remaining, kBlockFrames));
        writer.write(block.data(), count);
        remaining -= count;
    }
}
