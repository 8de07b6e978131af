// bench_window_seam WORKDIR
//
// What is heard at the seams between tracks that follow one another without
// a break, through the whole window path over SDL's disk driver in real
// time: a sine (441 Hz, amplitude 0.5) cut into six files, once at 48 kHz
// and once at 44.1 kHz (converted to the output's 48 kHz), and four MIDI
// songs whose organ note sounds to the song's last instant. For each seam of
// the sine: the longest run of silent frames (no channel above 0.05; the
// sine keeps one channel above 0.35 in every frame) and the largest
// difference from a sine fitted to the 4096 frames either side. For the
// songs: the longest run below -90 dBFS and the longest run of exact zeros
// between their first and last sound.

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/fixtures/SmfWriter.h"
#include "bench/window/PlayThroughWindow.h"
#include "harness/SeamMeasure.h"
#include "harness/TempFolder.h"
#include "harness/WavWriter.h"

#include <QApplication>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kOutputRate = 48000;
constexpr double kHz = 441;
constexpr int64_t kWindow = 4096;
constexpr double kPieceSeconds[] = {1.31, 0.77, 1.05, 0.93, 1.18, 0.61};

struct Cut {
    std::vector<std::string> paths;
    std::vector<int64_t> seams;  // output frames from the first frame of the first piece
};

Cut writeSineCut(const std::string& dir, int rate)
{
    const harness::SampleAt tone = harness::quadratureTone(rate, kHz, 0.5);
    Cut cut;
    int64_t from = 0;
    for (size_t n = 0; n < std::size(kPieceSeconds); ++n) {
        const auto frames = int64_t(kPieceSeconds[n] * rate);
        cut.paths.push_back(dir + "/sine-" + std::to_string(rate) + "-" + std::to_string(n + 1) + ".wav");
        harness::writeWav(cut.paths.back(), rate, 2, SF_FORMAT_FLOAT, frames,
                          [&](int64_t f, int c) { return tone(from + f, c); });
        from += frames;
        if (n + 1 < std::size(kPieceSeconds)) cut.seams.push_back(from * kOutputRate / rate);
    }
    return cut;
}

// What the window made of `tracks` played through it, as captured.
std::vector<float> playList(const std::vector<std::string>& tracks, const std::string& capture)
{
    bench::playListThroughWindow(tracks, int(tracks.size()), capture);
    return harness::readFloats(capture);
}

int64_t firstSounding(const std::vector<float>& capture, float above)
{
    for (size_t i = 0; i < capture.size(); ++i)
        if (std::abs(capture[i]) > above) return int64_t(i / 2);
    throw std::runtime_error("nothing was heard");
}

int64_t lastSounding(const std::vector<float>& capture, float above)
{
    for (size_t i = capture.size(); i-- > 0;)
        if (std::abs(capture[i]) > above) return int64_t(i / 2);
    throw std::runtime_error("nothing was heard");
}

void reportSine(int rate, const Cut& cut, const std::vector<float>& capture)
{
    const int64_t start = firstSounding(capture, 0.05f);
    int64_t longest = 0;
    double worst = 0;
    std::fprintf(stderr, "sine cut at %d Hz, per seam (silent frames / fit residual):", rate);
    for (int64_t seam : cut.seams) {
        const int64_t at = start + seam;
        const int64_t silent = harness::longestSilentRun(capture, at - kWindow, at + kWindow, 0.05f);
        const double residual =
            harness::sineFitResidual(capture, at - kWindow, at + kWindow, kHz, kOutputRate);
        std::fprintf(stderr, " %lld/%.1e", static_cast<long long>(silent), residual);
        longest = std::max(longest, silent);
        worst = std::max(worst, residual);
    }
    std::fprintf(stderr, "\n");
    const int64_t anyGap = harness::longestSilentRun(capture, start, lastSounding(capture, 0.05f), 0.05f);
    const std::string what = "seam, sine cut in 6 at " + std::to_string(rate) + " Hz through the window";
    bench::printRow(what + ": longest silent run, 5 seams (target 0)", double(std::max(longest, anyGap)),
                    "frames");
    bench::printRow(what + ": largest sine-fit residual, 5 seams, amplitude 0.5", worst * 1e6, "millionths",
                    bench::Reference{bench::Against::Target, 20000});
}

void reportSongs(const std::vector<float>& capture)
{
    const int64_t start = firstSounding(capture, 3.1623e-5f), end = lastSounding(capture, 3.1623e-5f);
    const int64_t quiet = harness::longestSilentRun(capture, start, end, 3.1623e-5f);
    const int64_t zeros = harness::longestSilentRun(capture, start, end, 1e-30f);
    bench::printRow(
        "seam, 4 MIDI songs sounding to their last instant: longest run below -90 dBFS (target 0)",
        double(quiet), "frames");
    bench::printRow("seam, 4 MIDI songs: longest run of exact zeros (target 0)", double(zeros), "frames");
}

void run(const bench::Args& args)
{
    const std::string& dir = args[0];
    bench::useDiskDriverInRealTime();
    int argc = 1;
    char name[] = "bench_window_seam";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    for (int rate : {48000, 44100}) {
        const Cut cut = writeSineCut(dir, rate);
        reportSine(rate, cut, playList(cut.paths, dir + "/seam-" + std::to_string(rate) + ".raw"));
    }
    reportSongs(playList(bench::writeHeldOrganNotes(dir, "song", 7), dir + "/seam-midi.raw"));
}

}  // namespace

int main(int argc, char** argv) { return bench::runMain(argc, argv, "bench_window_seam WORKDIR", 1, 1, run); }
