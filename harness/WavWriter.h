#pragma once
// WAV files written with libsndfile, for tests, benchmarks and tools.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct sf_private_tag;  // libsndfile's SNDFILE

namespace harness {

// A WAV file being written, a block of interleaved frames at a time.
class WavWriter {
public:
    // What becomes of integer samples outside [-1, 1]: libsndfile wraps them
    // unless told to clip.
    enum class OutOfRange { Wrap, Clip };

    // `format` is libsndfile's sub-format (SF_FORMAT_PCM_16, SF_FORMAT_FLOAT,
    // ...). Throws std::runtime_error.
    WavWriter(const std::string& path, int rate, int channels, int format,
              OutOfRange outOfRange = OutOfRange::Wrap);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(const float* frames, int64_t count);
    void write(const double* frames, int64_t count);

private:
    std::string path_;
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> file_;
};

// Sample of channel `channel` at frame `frame`, in [-1, 1].
using SampleAt = std::function<double(int64_t frame, int channel)>;

// A sine of `hz` on channel 0 and its cosine on channel 1, at `rate`: in
// every frame one channel is at least 0.7 of the amplitude, so no frame of the
// tone is near silence, from the first to the last.
SampleAt quadratureTone(int rate, double hz, double amplitude);

// Writes `frames` frames of `sample` at `rate` to `path`. Throws std::runtime_error.
void writeWav(const std::string& path, int rate, int channels, int format, int64_t frames,
              const SampleAt& sample);

}  // namespace harness
