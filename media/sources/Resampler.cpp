/*
 * Wraps one libsoxr stream and turns the error strings its calls return into exceptions. Input
 * goes through process until it is used up, then drain empties the filter; clear must come before
 * any new input after that.
 */
#include "media/sources/Resampler.h"

#include <stdexcept>
#include <string>

namespace media {
namespace {

// A soxr_error_t is null on success, otherwise the text of the reason.
void check(soxr_error_t error)
{
    if (error) throw std::runtime_error(std::string("sample-rate conversion failed (") + error + ")");
}

}  // namespace

Resampler::Resampler(double inputRate, double outputRate, int channels)
{
    const soxr_io_spec_t io = soxr().soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr().soxr_quality_spec(SOXR_HQ, 0);
    // One thread: the conversion runs on the caller's thread and starts no workers.
    const soxr_runtime_spec_t runtime = soxr().soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    soxr_.reset(soxr().soxr_create(inputRate, outputRate, static_cast<unsigned>(channels), &error, &io,
                                   &quality, &runtime));
    check(error);
    if (!soxr_) check("no resampler was made");
}

// Counts are frames, not floats: 512 stereo frames fill 1024 floats. When `out` fills first,
// consumed can be below inFrames, and the caller must offer the rest again.
Resampler::Progress Resampler::process(const float* in, size_t inFrames, float* out, size_t outFrames)
{
    Progress progress{0, 0};
    check(soxr().soxr_process(soxr_.get(), in, inFrames, &progress.consumed, out, outFrames,
                              &progress.produced));
    return progress;
}

size_t Resampler::drain(float* out, size_t outFrames)
{
    size_t consumed = 0, produced = 0;
    // No input buffer tells libsoxr that the input has ended.
    check(soxr().soxr_process(soxr_.get(), nullptr, 0, &consumed, out, outFrames, &produced));
    return produced;
}

void Resampler::clear() { check(soxr().soxr_clear(soxr_.get())); }

}  // namespace media
