// bench_open_latency WAV FIRST-MIDI MIDI...
//
// Wall time of MediaPlayer::open(): the first MIDI open right after the player
// is made (it waits for the SoundFont to load), then WAV and MIDI opens in
// turn, each closing the file before as a playlist does. Each later MIDI
// open is of a different file, so that each may need instruments not yet
// loaded.

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/common/Stats.h"
#include "bench/common/Stopwatch.h"
#include "harness/PulledPlayer.h"

#include <string>
#include <vector>

namespace {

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

void run(const std::string& wav, const std::string& firstMidi, const std::vector<std::string>& laterMidi)
{
    harness::PulledPlayer pulled;
    bench::printRow("open, first MIDI (waits for SoundFont)", openMs(pulled.player, firstMidi), "ms");
    std::vector<double> midiMs, wavMs;
    for (const std::string& midi : laterMidi) {
        wavMs.push_back(openMs(pulled.player, wav));
        midiMs.push_back(openMs(pulled.player, midi));
    }
    reportOpens("later MIDI, each a different file", midiMs);
    reportOpens("WAV", wavMs);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_open_latency WAV FIRST-MIDI MIDI...", 3, 1000,
                          [](const bench::Args& a) {
                              run(a[0], a[1], {a.begin() + 2, a.end()});
                          });
}
