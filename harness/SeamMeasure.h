#pragma once
// What a seam between two tracks sounds like, from the interleaved stereo
// frames heard across it: the longest run of silent frames, and how far the
// frames stray from a sine fitted to them (a signal cut into two files that
// plays on as one stays on its sine).

#include <cstdint>
#include <vector>

namespace harness {

// The longest run of frames in [from, to) whose channels are all below `below`.
int64_t longestSilentRun(const std::vector<float>& stereo, int64_t from, int64_t to, float below);

// Fits a * sin + b * cos of `hz` at `rate` (the phase counted from frame 0),
// by least squares, to each channel of the frames [from, to), and returns
// the largest difference of a sample from its fit.
double sineFitResidual(const std::vector<float>& stereo, int64_t from, int64_t to, double hz, int rate);

}  // namespace harness
