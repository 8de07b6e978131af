// bench_render_cpu PROBE SOUNDFONT MIDI OUTDIR
//
// CPU time (user + system) of rendering MIDI to a 48 kHz WAV file with our
// `PROBE --render` and with the FluidSynth command line, on the same SoundFont;
// three runs of each, interleaved, the median of each reported. Also the
// length of both renders, which should match.

#include "bench/common/ChildUsage.h"
#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/common/Stats.h"

#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 3;

double wavSeconds(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) throw std::runtime_error("cannot read " + path);
    sf_close(file);
    return double(info.frames) / info.samplerate;
}

void run(const std::string& probe, const std::string& soundFont, const std::string& midi,
         const std::string& outDir)
{
    // The probe finds its SoundFont here; the peer is given it on its command line.
    setenv("TONVALE_SOUNDFONT", soundFont.c_str(), 1);
    const std::string oursOut = outDir + "/render-ours.wav";
    const std::string peerOut = outDir + "/render-peer.wav";
    const std::vector<std::string> ours{probe, "--render", oursOut, midi};
    const std::vector<std::string> peer{"fluidsynth", "-ni", "-F", peerOut, "-r", "48000", soundFont, midi};

    std::vector<double> oursCpu, peerCpu;
    for (int i = 0; i < kRuns; ++i) {
        oursCpu.push_back(bench::runChild(ours).cpuSeconds);
        peerCpu.push_back(bench::runChild(peer).cpuSeconds);
        std::fprintf(stderr, "render run %d: ours %.2f s, peer %.2f s CPU\n", i + 1, oursCpu.back(),
                     peerCpu.back());
    }
    using bench::Against;
    bench::printRow("render CPU, user+sys (median of 3)", bench::summarize(oursCpu).median, "s",
                    bench::Reference{Against::Peer, bench::summarize(peerCpu).median});
    bench::printRow("rendered length", wavSeconds(oursOut), "s",
                    bench::Reference{Against::Peer, wavSeconds(peerOut)});
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_render_cpu PROBE SOUNDFONT MIDI OUTDIR", 4, 4,
                          [](const bench::Args& a) { run(a[0], a[1], a[2], a[3]); });
}
