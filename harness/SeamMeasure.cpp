/*
 * Measures interleaved stereo samples held in memory: one scan counts consecutive quiet frames,
 * the other fits a sine of known frequency and reports the worst miss. Both read through one
 * indexing helper and keep nothing between calls. The frame range is not checked against the
 * buffer, so the caller must keep it inside.
 */
#include "harness/SeamMeasure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace harness {
namespace {

constexpr int kChannels = 2;

float at(const std::vector<float>& stereo, int64_t frame, int channel)
{
    return stereo[static_cast<size_t>(frame * kChannels + channel)];
}

}  // namespace

int64_t longestSilentRun(const std::vector<float>& stereo, int64_t from, int64_t to, float below)
{
    int64_t longest = 0;
    int64_t run = 0;
    for (int64_t f = from; f < to; ++f) {
        const bool silent = std::abs(at(stereo, f, 0)) < below && std::abs(at(stereo, f, 1)) < below;
        // One loud channel breaks the run: two quiet frames, a loud one and a quiet one count 1,
        // 2, 0, 1, and the longest stays 2.
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

double sineFitResidual(const std::vector<float>& stereo, int64_t from, int64_t to, double hz, int rate)
{
    const double step = 2 * std::numbers::pi * hz / rate;
    double worst = 0;
    for (int c = 0; c < kChannels; ++c) {
        // The normal equations of x ~ a sin + b cos.
        double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0;
        for (int64_t f = from; f < to; ++f) {
            const double s = std::sin(step * double(f)), k = std::cos(step * double(f)), x = at(stereo, f, c);
            ss += s * s;
            sc += s * k;
            cc += k * k;
            xs += x * s;
            xc += x * k;
        }
        // Cramer's rule for the two unknowns, solved per channel, so channels may differ in level
        // and phase.
        const double det = ss * cc - sc * sc;
        const double a = (xs * cc - xc * sc) / det;
        const double b = (xc * ss - xs * sc) / det;
        for (int64_t f = from; f < to; ++f) {
            const double fit = a * std::sin(step * double(f)) + b * std::cos(step * double(f));
            worst = std::max(worst, std::abs(at(stereo, f, c) - fit));
        }
    }
    return worst;
}

}  // namespace harness
