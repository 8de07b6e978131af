#pragma once
// Finds the silences between sounding stretches in a capture of the output:
// raw interleaved 32-bit float stereo, as SDL's disk driver writes it.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct Gap {
    int64_t start;   // first silent frame
    int64_t frames;  // silent frames before the next sounding one
};

// Each run of silent frames (no channel above `threshold` in magnitude) that
// lies after the first sounding frame and before the last. Raises when the
// file cannot be read.
std::vector<Gap> gapsBetweenSound(const std::string& capturePath, float threshold);

// Prints rows for the least, middle and greatest of the gaps `frames`, each
// also in milliseconds, against one output period of `periodFrames`: "NAME,
// min DETAIL (x.x ms)" and so on.
void printGapRows(const std::string& name, const std::string& detail, const std::vector<double>& frames,
                  int periodFrames);

}  // namespace bench
