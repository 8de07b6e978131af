// bench_idle_cpu WAV
//
// CPU the whole process uses per second while idle: after a track played in
// real time (SDL's dummy driver) has ended, and after the device is closed,
// each over the ten seconds that follow (the output itself is closed two
// seconds into them), and over the last eight of them alone.

#include "bench/common/Main.h"
#include "bench/common/Report.h"

#include "media/player/MediaPlayer.h"
#include "media/player/NoticeQueue.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr auto kIdle = std::chrono::seconds(10);
constexpr auto kOutputOpen = std::chrono::seconds(2);  // the player closes an idle output after this
constexpr double kTargetMsPerSecond = 0.5;

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void playToEnd(media::MediaPlayer& player, media::NoticeQueue& notices, const std::string& wav)
{
    player.open(wav);
    player.play();
    for (;;) {
        const auto notice = notices.next(std::chrono::seconds(30));
        if (!notice) throw std::runtime_error("no notice of the end");
        if (player.judge(*notice) == media::NoticeResult::Successful) return;
    }
}

void reportIdle(const std::string& after)
{
    const double start = processCpuMs();
    std::this_thread::sleep_for(kOutputOpen);
    const double outputClosed = processCpuMs();
    std::this_thread::sleep_for(kIdle - kOutputOpen);
    const double end = processCpuMs();
    const bench::Reference target{bench::Against::Target, kTargetMsPerSecond};
    bench::printRow("idle CPU after " + after + ", 0-10 s", (end - start) / double(kIdle.count()), "ms/s",
                    target);
    bench::printRow("idle CPU after " + after + ", 2-10 s (output closed)",
                    (end - outputClosed) / double((kIdle - kOutputOpen).count()), "ms/s", target);
}

void run(const std::string& wav)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    media::NoticeQueue notices;
    media::MediaPlayer player;
    player.setNoticeSink(notices.sink());
    playToEnd(player, notices, wav);
    reportIdle("a track ended");
    playToEnd(player, notices, wav);
    player.close();
    reportIdle("close");
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_idle_cpu WAV", 1, 1, [](const bench::Args& a) { run(a[0]); });
}
