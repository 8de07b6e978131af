// libFuzzer target: any bytes opened as sampled audio (libsndfile, the
// channel mix-down and libsoxr's rate conversion), rendered a while from the
// start and again after a seek into the middle. The bytes are handed over as
// a memory file, the regular file that the open expects.

#include "media/sources/SampledSource.h"
#include "media/sources/Source.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// Enough to pass a few of the reader's blocks through the filter; a lying
// header may promise hours, and a very low rate turns each input frame into
// thousands of output frames.
constexpr int kChunksPerPass = 8;

int memoryFile(const uint8_t* data, size_t size)
{
    const int fd = memfd_create("fuzz-sampled", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    for (size_t done = 0; done < size;) {
        const ssize_t wrote = write(fd, data + done, size - done);
        if (wrote <= 0) std::abort();
        done += static_cast<size_t>(wrote);
    }
    if (lseek(fd, 0, SEEK_SET) != 0) std::abort();
    return fd;
}

void renderPass(media::Source& source, std::vector<float>& frames)
{
    for (int chunk = 0; chunk < kChunksPerPass; ++chunk) {
        if (source.render(frames.data(), media::kRenderChunkFrames) < media::kRenderChunkFrames) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<float> frames(static_cast<size_t>(media::kRenderChunkFrames) * 2);
    try {
        const auto source = media::openSampledSource(memoryFile(data, size), "fuzz");
        source->lengthMs();
        renderPass(*source, frames);
        source->seekMs(source->lengthMs() / 2);
        renderPass(*source, frames);
    } catch (const std::runtime_error&) {
        // The open refuses with EMCIDeviceError; a render that fails raises
        // and the player's feeder turns that into a failed play.
    }
    return 0;
}
