#pragma once
// Channel conversion to the output's stereo: mono goes to both sides, stereo
// stays, and 3 to 8 channels are mixed down by the standard matrices (the
// ones SDL 2 uses, so surround files sound as they always did here).
//
// Channel orders, as SDL lays them out: 3 = FL FR LFE, 4 = FL FR BL BR,
// 5 = FL FR LFE BL BR, 6 = FL FR FC LFE BL BR, 7 = FL FR FC LFE BC SL SR,
// 8 = FL FR FC LFE BL BR SL SR.

#include <cstddef>

namespace media {

inline constexpr int kMostChannels = 8;

// Writes `frames` stereo frames to `out` from as many frames of `channels`
// (1 to kMostChannels) interleaved channels at `in`. `in` and `out` do not overlap.
void mixToStereo(const float* in, int channels, float* out, size_t frames);

}  // namespace media
