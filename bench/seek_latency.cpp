// bench_seek_latency MIDI
//
// Wall time of seek(ms) then play() at random positions of a long MIDI file,
// until the output has been handed the first period from the new position
// (play() returns at once; the output takes the frames once they are ready).

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/common/Stats.h"
#include "bench/common/Stopwatch.h"
#include "harness/PulledPlayer.h"

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSeeks = 50;
constexpr int kPeriodFrames = media::PulledOutput::kPeriodFrames;
constexpr double kTargetMs = 5;

void run(const std::string& midi)
{
    harness::PulledPlayer pulled;
    media::MediaPlayer& player = pulled.player;
    player.open(midi);
    player.setTimeFormatMilliseconds();
    player.play();
    std::vector<float> period(kPeriodFrames * media::kOutputChannels);
    pulled.output->pull(period.data(), kPeriodFrames);  // the song has started (its presets are loaded)

    std::mt19937 engine(7);
    std::uniform_int_distribution<uint32_t> anywhere(0, player.length() - 1);
    std::vector<double> ms;
    for (int i = 0; i < kSeeks; ++i) {
        const uint32_t to = anywhere(engine);
        const bench::Stopwatch watch;
        player.seek(to);
        player.play();
        pulled.output->pull(period.data(), kPeriodFrames);  // waits for the first frames
        ms.push_back(watch.elapsedMs());
    }
    const bench::Summary s = bench::summarize(ms);
    const bench::Reference target{bench::Against::Target, kTargetMs};
    const std::string name = midi.substr(midi.find_last_of('/') + 1);
    bench::printRow("seek+play, " + std::to_string(player.length() / 60000) + "-min MIDI " + name +
                        " (median of " + std::to_string(kSeeks) + ")",
                    s.median, "ms", target);
    bench::printRow("seek+play (max)", s.max, "ms", target);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_seek_latency MIDI", 1, 1,
                          [](const bench::Args& a) { run(a[0]); });
}
