#include "media/sources/ChannelMixdown.h"

#include <array>
#include <cassert>

namespace media {
namespace {

// How much of one input channel goes to the left and to the right.
struct Gains {
    float left;
    float right;
};
using Matrix = std::array<Gains, kMostChannels>;

// One matrix per channel count, index 0 unused. The values are SDL 2.26's
// (measured from its converter), rounded as it rounds them to float.
constexpr std::array<Matrix, kMostChannels + 1> kMatrices{{
    {},
    {{{1.0f, 1.0f}}},
    {{{1.0f, 0.0f}, {0.0f, 1.0f}}},
    {{{0.8f, 0.0f}, {0.0f, 0.8f}, {0.2f, 0.2f}}},
    {{{0.421f, 0.0f}, {0.0f, 0.421f}, {0.359f, 0.22f}, {0.22f, 0.359f}}},
    {{{0.374222219f, 0.0f},
      {0.0f, 0.374222219f},
      {0.111111112f, 0.111111112f},
      {0.319111109f, 0.195555553f},
      {0.195555553f, 0.319111109f}}},
    {{{0.294545442f, 0.0f},
      {0.0f, 0.294545442f},
      {0.208181813f, 0.208181813f},
      {0.090909094f, 0.090909094f},
      {0.251818180f, 0.154545456f},
      {0.154545456f, 0.251818180f}}},
    {{{0.247384623f, 0.0f},
      {0.0f, 0.247384623f},
      {0.174461529f, 0.174461529f},
      {0.076923080f, 0.076923080f},
      {0.174461529f, 0.174461529f},
      {0.226153851f, 0.100615382f},
      {0.100615382f, 0.226153851f}}},
    {{{0.211866662f, 0.0f},
      {0.0f, 0.211866662f},
      {0.150266662f, 0.150266662f},
      {0.066666670f, 0.066666670f},
      {0.181066677f, 0.111066669f},
      {0.111066669f, 0.181066677f},
      {0.194133341f, 0.085866667f},
      {0.085866667f, 0.194133341f}}},
}};

}  // namespace

void mixToStereo(const float* in, int channels, float* out, size_t frames)
{
    assert(channels >= 1 && channels <= kMostChannels);
    const Matrix& matrix = kMatrices[static_cast<size_t>(channels)];
    for (size_t f = 0; f < frames; ++f, in += channels, out += 2) {
        float left = 0.0f, right = 0.0f;
        for (int c = 0; c < channels; ++c) {
            left += in[c] * matrix[static_cast<size_t>(c)].left;
            right += in[c] * matrix[static_cast<size_t>(c)].right;
        }
        out[0] = left;
        out[1] = right;
    }
}

}  // namespace media
