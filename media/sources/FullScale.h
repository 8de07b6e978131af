#pragma once
// The engine's samples stay finite and within full scale: what a file or the
// synth makes beyond it is clipped, and what is not a number is silence.

#include <cstddef>

namespace media {

// Any thread. Sets each NaN of `samples` to 0 and clamps the rest (infinities
// included) to [-1, 1]; samples within full scale are left exactly as they are.
inline void keepWithinFullScale(float* samples, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const float s = samples[i];
        const float clamped = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
        samples[i] = clamped == clamped ? clamped : 0.0f;  // only NaN differs from itself
    }
}

}  // namespace media
