/*
 * Encodes generated samples to FLAC on a second thread while the calling thread copies the bytes
 * from a pipe into the file. The two must run side by side, since a full pipe blocks the encoder
 * until someone reads. The copy ends when the encoder's end of the pipe is closed.
 */
#include "harness/StreamedFlac.h"

#include <sndfile.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace harness {
namespace {

// Runs on its own thread: encodes into the pipe's write end and closes it.
// Returns libsndfile's error text, empty when all went well.
std::string encodeInto(int pipeEnd, int rate, int channels, int64_t frames, const SampleAt& sample)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    // SF_TRUE hands the descriptor over, so sf_close also closes the pipe's end and the reader
    // sees the end of the data.
    SNDFILE* file = sf_open_fd(pipeEnd, SFM_WRITE, &info, SF_TRUE);
    if (!file) {
        ::close(pipeEnd);
        return sf_strerror(nullptr);
    }
    constexpr int64_t kBlock = 4096;
    std::vector<double> block(static_cast<size_t>(kBlock * channels));
    std::string error;
    for (int64_t start = 0; start < frames && error.empty(); start += kBlock) {
        // The last block may be short: 10000 frames go out as 4096, 4096 and 1808.
        const int64_t count = std::min(kBlock, frames - start);
        for (int64_t f = 0; f < count; ++f) {
            for (int c = 0; c < channels; ++c)
                block[static_cast<size_t>(f * channels + c)] = sample(start + f, c);
        }
        if (sf_writef_double(file, block.data(), count) != count) error = sf_strerror(file);
    }
    sf_close(file);
    return error;
}

}  // namespace

void writeStreamedFlac(const std::string& path, int rate, int channels, int64_t frames,
                       const SampleAt& sample)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for " + path);
    std::string error;
    std::thread encoder([&] { error = encodeInto(ends[1], rate, channels, frames, sample); });
    std::ofstream out(path, std::ios::binary);
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0) out.write(buffer, got);
    ::close(ends[0]);
    // The encoder sets the error text through a reference, so it may be read only after this join.
    encoder.join();
    // Closed before the test below, so that a failed last flush counts too.
    out.close();
    if (!error.empty() || !out) throw std::runtime_error("cannot write " + path + ": " + error);
}

}  // namespace harness
