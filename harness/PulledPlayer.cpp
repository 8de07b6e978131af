#include "harness/PulledPlayer.h"

#include "media/MediaError.h"
#include "media/output/AudioOutput.h"

#include <stdexcept>
#include <thread>
#include <utility>

namespace harness {
namespace {

constexpr int kBlockFrames = 512;

// How far past its length a play may be pulled before it counts as never
// ending: the player's watcher thread turns the end into a stop, and it may
// get the processor only after many blocks pulled as fast as they come.
constexpr int64_t kOverrunFrames = int64_t{100000} * kBlockFrames;

}  // namespace

PulledPlayer::PulledPlayer(media::SourceOpener openSource, media::EngineLimits limits)
    : output(std::make_shared<media::PulledOutput>()),
      player(
          [this](const std::string& streamName) {
              if (refuseOutputs)
                  throw media::EMCIDeviceError("No audio output could be opened: refused by the test");
              ++outputsOpened;
              outputNames.push_back(streamName);
              if (output->lost()) output = std::make_shared<media::PulledOutput>();
              return std::shared_ptr<media::AudioOutput>(output);
          },
          std::move(openSource), limits)
{
    player.setNoticeSink(notices.sink());
}

std::vector<float> PulledPlayer::pull(int frames)
{
    std::vector<float> samples(static_cast<size_t>(frames) * media::kOutputChannels);
    output->pull(samples.data(), frames);
    return samples;
}

void PulledPlayer::pullToEnd(const std::function<void(const float* frames, int count)>& consume)
{
    if (player.mode() != media::DeviceMode::Playing) return;
    const int64_t most = int64_t{player.length()} * media::kOutputRate / 1000 + kOverrunFrames;
    std::vector<float> block(static_cast<size_t>(kBlockFrames) * media::kOutputChannels);
    for (int64_t pulled = 0; player.mode() == media::DeviceMode::Playing; pulled += kBlockFrames) {
        if (pulled > most) throw std::runtime_error("the play never ended");
        output->pull(block.data(), kBlockFrames);
        consume(block.data(), kBlockFrames);
        // Now and then the feeder gets the processor, as it would while a device plays.
        if (pulled / kBlockFrames % 64 == 63) std::this_thread::yield();
    }
}

std::vector<float> PulledPlayer::pullToEnd()
{
    std::vector<float> all;
    pullToEnd([&](const float* frames, int count) {
        all.insert(all.end(), frames, frames + count * media::kOutputChannels);
    });
    return all;
}

void PulledPlayer::openFile(const std::string& path)
{
    player.open(path);
    player.setTimeFormatMilliseconds();
}

std::string PulledPlayer::openError(const std::string& path)
{
    try {
        openFile(path);
    } catch (const media::EMCIDeviceError& e) {
        return e.what();
    }
    return {};
}

}  // namespace harness
