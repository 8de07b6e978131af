// bench_open_latency MIDI WAV
//
// Wall time of MediaPlayer::open(): the first MIDI open right after the player
// is made (it waits for the SoundFont to load), then MIDI and WAV opens in
// turn, each closing the file before as a playlist does.

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/common/Stats.h"
#include "bench/common/Stopwatch.h"
#include "harness/PulledPlayer.h"

#include <string>
#include <vector>

namespace {

constexpr int kOpens = 50;
constexpr double kTargetMs = 10;

double openMs(media::MediaPlayer& player, const std::string& path)
{
    const bench::Stopwatch watch;
    player.open(path);
    return watch.elapsedMs();
}

void reportOpens(const std::string& what, const std::vector<double>& ms)
{
    const bench::Summary s = bench::summarize(ms);
    const bench::Reference target{bench::Against::Target, kTargetMs};
    bench::printRow("open, " + what + " (median of " + std::to_string(ms.size()) + ")", s.median, "ms",
                    target);
    bench::printRow("open, " + what + " (max)", s.max, "ms", target);
}

void run(const std::string& midi, const std::string& wav)
{
    harness::PulledPlayer pulled;
    bench::printRow("open, first MIDI (waits for SoundFont)", openMs(pulled.player, midi), "ms");
    std::vector<double> midiMs, wavMs;
    for (int i = 0; i < kOpens; ++i) {
        wavMs.push_back(openMs(pulled.player, wav));
        midiMs.push_back(openMs(pulled.player, midi));
    }
    reportOpens("later MIDI", midiMs);
    reportOpens("WAV", wavMs);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_open_latency MIDI WAV", 2, 2,
                          [](const bench::Args& a) { run(a[0], a[1]); });
}
