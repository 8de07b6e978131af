#include "media/player/RenderMedia.h"

#include "media/output/AudioOutput.h"
#include "media/sources/FullScale.h"
#include "media/sources/MidiLoudness.h"
#include "media/sources/OpenLeveledSource.h"
#include "media/sources/SynthHost.h"

#include <vector>

namespace media {
namespace {

constexpr int kChunkFrames = 8192;  // large: nothing waits for an offline render to answer

}  // namespace

void renderMedia(const std::string& path, const std::function<void(const float* frames, int count)>& consume)
{
    SynthHost synth(kOutputRate);
    const auto loudness = std::make_shared<MidiLoudness>();  // for as long as the song renders
    const auto source = openLeveledMediaSourceToRender(path, synth, loudness);
    source->seekMs(0);  // as the player's open does
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * kOutputChannels);
    for (;;) {
        const int count = source->render(chunk.data(), kChunkFrames);
        // As the player's stream does.
        keepWithinFullScale(chunk.data(), static_cast<size_t>(count) * kOutputChannels);
        if (count > 0) consume(chunk.data(), count);
        if (count < kChunkFrames) return;
    }
}

}  // namespace media
