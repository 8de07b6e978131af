#include "MediaFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <random>

namespace media::test {

TempDir::TempDir()
{
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("tonvale-media-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

float rampSample(int64_t frame, int channel)
{
    return static_cast<float>((frame % 20000) + 1) / 40000.0f * (channel % 2 ? -1.0f : 1.0f);
}

void writeWav(const std::string& path, int rate, int channels, int format, int64_t frames,
              const std::function<double(int64_t frame, int channel)>& sample)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<double> frame(static_cast<size_t>(channels));
    for (int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) frame[static_cast<size_t>(c)] = sample(f, c);
        sf_writef_double(file, frame.data(), 1);
    }
    sf_close(file);
}

void writeRampWav(const std::string& path, int rate, int channels, int64_t frames)
{
    writeWav(path, rate, channels, SF_FORMAT_FLOAT, frames, rampSample);
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

PulledPlayer::PulledPlayer(SourceOpener openSource)
    : output(std::make_shared<PulledOutput>()),
      player(
          [this] {
              if (refuseOutputs) throw EMCIDeviceError("No audio output could be opened: refused by the test");
              ++outputsOpened;
              if (output->lost()) output = std::make_shared<PulledOutput>();
              return std::shared_ptr<AudioOutput>(output);
          },
          std::move(openSource))
{
    player.setNoticeSink(notices.sink());
}

std::vector<float> PulledPlayer::pull(int frames)
{
    std::vector<float> samples(static_cast<size_t>(frames) * kOutputChannels);
    output->pull(samples.data(), frames);
    return samples;
}

std::vector<float> PulledPlayer::pullToEnd()
{
    std::vector<float> all;
    for (int i = 0; i < 100000 && player.mode() == DeviceMode::Playing; ++i) {
        const auto block = pull(512);
        all.insert(all.end(), block.begin(), block.end());
        if (i % 64 == 63) std::this_thread::yield();
    }
    EXPECT_NE(player.mode(), DeviceMode::Playing) << "the play never ended";
    return all;
}

void PulledPlayer::expectSuccessfulEnd()
{
    pullToEnd();
    const auto notice = notices.next();
    ASSERT_TRUE(notice) << "no notice of the end";
    EXPECT_EQ(player.judge(*notice), NoticeResult::Successful);
}

std::string PulledPlayer::openError(const std::string& path)
{
    try {
        openFile(path);
    } catch (const EMCIDeviceError& e) {
        return e.what();
    }
    return {};
}

void PulledPlayer::openFile(const std::string& path)
{
    player.open(path);
    player.setTimeFormatMilliseconds();
}

}  // namespace media::test
