#pragma once
// A FLAC file as an encoder writing to a pipe leaves it: its header gives no
// total length, since the encoder could not go back to write it.

#include "harness/WavWriter.h"

#include <cstdint>
#include <string>

namespace harness {

// Writes `frames` frames of `sample` at `rate`, 16-bit, to `path` through a
// pipe. Throws std::runtime_error.
void writeStreamedFlac(const std::string& path, int rate, int channels, int64_t frames,
                       const SampleAt& sample);

}  // namespace harness
