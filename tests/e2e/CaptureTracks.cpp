#include "CaptureTracks.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace e2e {
namespace {

constexpr float kSilence = 0.05f;         // the test tones keep one channel above 0.3 in every frame
constexpr double kSameTone = 0.03;        // relative difference of two stretches of one tone
constexpr int64_t kShortestStretch = 48;  // 1 ms: shorter flickers at a track's edge carry no tone

struct Stretch {
    int64_t first = 0;
    int64_t frames = 0;
    int64_t upwardCrossings = 0;
    double hz() const { return double(upwardCrossings) * kCaptureRate / double(frames); }
};

// Upward crossings of the left channel one period apart; a period that
// differs from the one before by more than this starts another stretch, so
// that tracks that follow one another without a break are told apart.
constexpr double kSamePeriod = 0.1;

std::vector<Stretch> soundingStretches(const std::string& capturePath)
{
    std::ifstream in(capturePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + capturePath);
    std::vector<Stretch> stretches;
    bool sounding = false;
    float previousLeft = 0;
    int64_t lastCrossing = -1, lastPeriod = 0;
    float frame[2];
    for (int64_t index = 0; in.read(reinterpret_cast<char*>(frame), sizeof frame); ++index) {
        const bool now = std::fabs(frame[0]) > kSilence || std::fabs(frame[1]) > kSilence;
        if (now && !sounding) {
            stretches.push_back({index, 0, 0});
            lastCrossing = -1;
            lastPeriod = 0;
        }
        if (now) {
            if (stretches.back().frames > 0 && previousLeft < 0 && frame[0] >= 0) {
                const int64_t period = lastCrossing < 0 ? 0 : index - lastCrossing;
                if (lastPeriod > 0 &&
                    std::abs(double(period - lastPeriod)) > kSamePeriod * double(lastPeriod))
                    stretches.push_back({index, 0, 0});
                else
                    ++stretches.back().upwardCrossings;
                lastPeriod = period;
                lastCrossing = index;
            }
            ++stretches.back().frames;
        }
        sounding = now;
        previousLeft = frame[0];
    }
    return stretches;
}

}  // namespace

std::vector<Track> tracksInCapture(const std::string& capturePath)
{
    std::vector<Track> tracks;
    int64_t soundEnd = 0;  // one past the last sounding frame so far
    for (const Stretch& s : soundingStretches(capturePath)) {
        // A skipped flicker leaves soundEnd alone, so its frames count as silence.
        if (s.frames < kShortestStretch) continue;
        const bool sameTone =
            !tracks.empty() && std::fabs(s.hz() - tracks.back().hz) <= kSameTone * tracks.back().hz;
        if (sameTone) {
            Track& t = tracks.back();
            // The mean is weighted by length: 4800 frames at 440 Hz and 14400 at 444 Hz give 443
            // Hz.
            t.hz = (t.hz * double(t.soundingFrames) + s.hz() * double(s.frames)) /
                   double(t.soundingFrames + s.frames);
            t.soundingFrames += s.frames;
        } else {
            tracks.push_back({s.hz(), s.first, s.frames, s.first - soundEnd});
        }
        soundEnd = s.first + s.frames;
    }
    return tracks;
}

}  // namespace e2e
