#pragma once
// Sample-rate conversion of interleaved float frames by libsoxr at high
// quality (20-bit precision, linear phase). The filter state is carried from
// one call to the next, so a signal fed in pieces of any size comes out as if
// converted whole: N input frames give N x outputRate / inputRate frames
// (rounded) once drained, aligned in time with the input.

#include "media/libraries/SoxrLibrary.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace media {

class Resampler {
public:
    // Raises std::runtime_error with libsoxr's reason when it cannot be made.
    Resampler(double inputRate, double outputRate, int channels);

    struct Progress {
        size_t consumed;  // input frames taken
        size_t produced;  // output frames written
    };
    // Takes what it can of `inFrames` frames at `in` and writes up to
    // `outFrames` frames to `out`. Raises std::runtime_error on failure.
    Progress process(const float* in, size_t inFrames, float* out, size_t outFrames);
    // After the last input: writes up to `outFrames` of the frames the filter
    // still holds; 0 once all are out.
    size_t drain(float* out, size_t outFrames);
    // Forgets the signal so far, as after a seek: the next input starts afresh.
    void clear();

private:
    struct Delete {
        void operator()(soxr_t resampler) const { soxr().soxr_delete(resampler); }
    };
    std::unique_ptr<std::remove_pointer_t<soxr_t>, Delete> soxr_;
};

}  // namespace media
