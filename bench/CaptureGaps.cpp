#include "bench/CaptureGaps.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>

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
        if (lastSounding && index > *lastSounding + 1)
            gaps.push_back({*lastSounding + 1, index - *lastSounding - 1});
        lastSounding = index;
    }
    return gaps;
}

}  // namespace bench
