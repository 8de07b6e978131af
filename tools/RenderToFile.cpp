#include "RenderToFile.h"

#include "harness/WavWriter.h"
#include "media/output/AudioOutput.h"
#include "media/player/RenderMedia.h"

#include <sndfile.h>

#include <memory>

void renderToFile(const std::string& input, const std::string& output)
{
    // Made once the input opens, so that a failed open leaves no file behind.
    std::unique_ptr<harness::WavWriter> writer;
    const auto opened = [&] {
        if (!writer) {
            writer =
                std::make_unique<harness::WavWriter>(output, media::kOutputRate, media::kOutputChannels,
                                                     SF_FORMAT_PCM_16, harness::WavWriter::OutOfRange::Clip);
        }
        return writer.get();
    };
    media::renderMedia(input, [&](const float* frames, int count) { opened()->write(frames, count); });
    opened();  // an empty medium gives an empty file
}
