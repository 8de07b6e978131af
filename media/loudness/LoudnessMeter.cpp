/*
 * Feeds stereo frames to a libebur128 state and reads the loudness and the peak from it. The state
 * lives as long as the meter and gathers everything added.
 */
#include "media/loudness/LoudnessMeter.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace media {

struct LoudnessMeter::State {
    explicit State(ebur128_state* made) : ebur128(made)
    {
        // A throw here skips the destructor, so ebur128_destroy never gets a null state.
        if (!ebur128) throw std::bad_alloc();
    }
    ~State() { ebur128_destroy(&ebur128); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    ebur128_state* ebur128;
};

LoudnessMeter::LoudnessMeter(int sampleRate, Peak peak)
    : state_(std::make_unique<State>(
          ebur128_init(2, static_cast<unsigned long>(sampleRate),
                       EBUR128_MODE_I | (peak == Peak::TruePeak ? EBUR128_MODE_TRUE_PEAK : 0))))
{
}

// Defined here because unique_ptr needs the complete State to delete it.
LoudnessMeter::~LoudnessMeter() = default;

void LoudnessMeter::add(const float* frames, size_t count)
{
    if (count > 0) ebur128_add_frames_float(state_->ebur128, frames, count);
}

double LoudnessMeter::integratedLufs() const
{
    double lufs = -HUGE_VAL;
    ebur128_loudness_global(state_->ebur128, &lufs);
    return lufs;
}

double LoudnessMeter::truePeakDb() const
{
    double highest = 0;
    for (unsigned channel = 0; channel < 2; ++channel) {
        double peak = 0;
        if (ebur128_true_peak(state_->ebur128, channel, &peak) == EBUR128_SUCCESS)
            highest = std::max(highest, peak);
    }
    // Turns a linear peak into decibels: 1.0 gives 0, 0.5 about -6.02, and 0 minus infinity.
    return 20 * std::log10(highest);
}

}  // namespace media
