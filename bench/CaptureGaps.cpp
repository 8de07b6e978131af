/*
 * Scans a capture frame by frame for silences that interrupt the sound, and prints a summary of
 * gap lengths as benchmark rows.
 */
#include "bench/CaptureGaps.h"

#include "bench/common/Report.h"
#include "bench/common/Stats.h"
#include "media/output/AudioOutput.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

namespace bench {

std::vector<Gap> gapsBetweenSound(const std::string& capturePath, float threshold)
{
    std::ifstream in(capturePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + capturePath);
    std::vector<Gap> gaps;
    std::optional<int64_t> lastSounding;
    float frame[2];
    for (int64_t index = 0; in.read(reinterpret_cast<char*>(frame), sizeof frame); ++index) {
        if (std::fabs(frame[0]) <= threshold && std::fabs(frame[1]) <= threshold) continue;
        // A gap is recorded only when sound returns, so leading and trailing silence are left out.
        // With sound at frames 10 and 15 and none between, the gap starts at 11 and is 4 frames
        // long.
        if (lastSounding && index > *lastSounding + 1)
            gaps.push_back({*lastSounding + 1, index - *lastSounding - 1});
        lastSounding = index;
    }
    return gaps;
}

namespace {

std::string framesAsMs(double frames)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", frames * 1000 / media::kOutputRate);
    return text;
}

}  // namespace

void printGapRows(const std::string& name, const std::string& detail, const std::vector<double>& frames,
                  int periodFrames)
{
    // Raises when `frames` is empty, so a caller needs at least one gap.
    const Summary s = summarize(frames);
    // The ratio column thus counts periods: a gap of 480 frames against a period of 240 gives
    // 2.00.
    const Reference period{Against::Target, double(periodFrames)};
    for (const auto& [which, value] : {std::pair{"min", s.min}, {"median", s.median}, {"max", s.max}})
        printRow(name + ", " + which + detail + " (" + framesAsMs(value) + ")", value, "frames", period);
}

}  // namespace bench
