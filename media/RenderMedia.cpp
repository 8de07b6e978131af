/*
 * Renders a whole file on the caller's thread, with no output or feeder, handing over each chunk
 * before the next is rendered.
 */
#include "media/RenderMedia.h"

#include "media/AudioOutput.h"
#include "media/MediaSource.h"
#include "media/SynthHost.h"

#include <vector>

namespace media {

void renderMedia(const std::string& path, const std::function<void(const float* frames, int count)>& consume)
{
    SynthHost synth(kOutputRate);
    const auto source = openMediaSource(path, synth);
    source->seekMs(0);  // as the player's open does
    std::vector<float> chunk(static_cast<size_t>(kRenderChunkFrames) * kOutputChannels);
    for (;;) {
        const int count = source->render(chunk.data(), kRenderChunkFrames);
        if (count > 0) consume(chunk.data(), count);
        // A short chunk marks the end, as it does in Stream::renderChunk.
        if (count < kRenderChunkFrames) return;
    }
}

}  // namespace media
