// tonvale-e2e: the helpers of the end-to-end test.
//
//   tonvale-e2e media DIR HZ:MS...            tone-N.wav files and list.mlf naming them
//   tonvale-e2e count CAPTURE                 the number of tracks heard so far
//   tonvale-e2e check CAPTURE MAXGAP TONE...  the tracks heard are exactly these, in order;
//                                             an advance took no more than MAXGAP ms
//   tonvale-e2e region WINDOW X Y W H         what the window shows there: a digest of the
//                                             pixels, the count of yellow ones, of aqua ones

#include "CaptureTracks.h"
#include "ToneMedia.h"
#include "WindowRegion.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

constexpr double kHzTolerance = 0.03;   // relative
constexpr int kLengthToleranceMs = 10;  // the converter's edges; a lost block is 40 ms or more

double framesToMs(int64_t frames) { return double(frames) * 1000 / e2e::kCaptureRate; }

std::vector<e2e::Tone> parseTones(Args::const_iterator first, Args::const_iterator last)
{
    std::vector<e2e::Tone> tones;
    for (auto it = first; it != last; ++it) tones.push_back(e2e::parseTone(*it));
    return tones;
}

// What is wrong with `heard` as the `index`th track when `expected` was due, or empty.
std::string mismatch(const e2e::Track& heard, const e2e::Tone& expected, int maxGapMs, size_t index)
{
    if (std::fabs(heard.hz - expected.hz) > kHzTolerance * expected.hz) return "a tone of another frequency";
    const double ms = framesToMs(heard.soundingFrames);
    if (expected.ms && std::fabs(ms - *expected.ms) > kLengthToleranceMs) return "a track of another length";
    if (index > 0 && !expected.startedByHand && framesToMs(heard.gapFrames) > maxGapMs)
        return "too long a gap";
    return {};
}

bool check(const std::string& capture, int maxGapMs, const std::vector<e2e::Tone>& expected)
{
    const std::vector<e2e::Track> heard = e2e::tracksInCapture(capture);
    bool good = heard.size() == expected.size();
    for (size_t i = 0; i < heard.size() || i < expected.size(); ++i) {
        std::string verdict = "not expected";
        if (i < heard.size() && i < expected.size()) verdict = mismatch(heard[i], expected[i], maxGapMs, i);
        if (i < expected.size() && i >= heard.size()) verdict = "missing";
        good = good && verdict.empty();
        std::printf("track %zu:", i + 1);
        if (i < heard.size()) {
            std::printf(" %.1f Hz, %.1f ms sounding, after %.1f ms of silence", heard[i].hz,
                        framesToMs(heard[i].soundingFrames), framesToMs(heard[i].gapFrames));
        }
        if (i < expected.size()) {
            std::printf("; expected %.0f Hz, %s%s", expected[i].hz,
                        expected[i].ms ? (std::to_string(*expected[i].ms) + " ms").c_str() : "any length",
                        expected[i].startedByHand ? ", started by hand" : "");
        }
        std::printf("%s%s\n", verdict.empty() ? "" : ": ", verdict.c_str());
    }
    return good;
}

int run(const Args& a)
{
    if (a.size() >= 3 && a[0] == "media") {
        e2e::writeToneList(a[1], parseTones(a.begin() + 2, a.end()));
        return 0;
    }
    if (a.size() == 2 && a[0] == "count") {
        std::printf("%zu\n", e2e::tracksInCapture(a[1]).size());
        return 0;
    }
    if (a.size() >= 3 && a[0] == "check")
        return check(a[1], std::stoi(a[2]), parseTones(a.begin() + 3, a.end())) ? 0 : 1;
    if (a.size() == 6 && a[0] == "region") {
        const e2e::Region region{std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]), std::stoi(a[5])};
        const e2e::RegionPicture picture = e2e::readRegion(std::stoul(a[1], nullptr, 0), region);
        std::printf("%016llx %d %d\n", static_cast<unsigned long long>(picture.digest), picture.yellow,
                    picture.aqua);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: tonvale-e2e media DIR HZ:MS... | count CAPTURE | check CAPTURE MAXGAP TONE... | "
                 "region WINDOW X Y W H\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return run(Args(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tonvale-e2e: %s\n", e.what());
        return 1;
    }
}
