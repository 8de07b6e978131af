// bench_loudness_ahead MIDI [NEXT]
// bench_loudness_ahead --list SPEED SONG...
//
// The process's CPU (user + system, all threads: the loudness scan's too).
//
// MIDI [NEXT]: of playing MIDI in real time to its end through the engine on
// SDL's output (run it with SDL_AUDIODRIVER=dummy), with NEXT, when given,
// set to follow: the look-ahead opens it and, as it is not measured yet,
// measures its loudness in the background meanwhile. Prints the seconds.
//
// --list: of playing the songs in turn, each whole, through the engine over a
// pulled output at SPEED times real time (the look-ahead's scan then has the
// same share of a song's play as in real time, SPEED times faster), each song
// told ahead while the one before plays and gone on to at its end, as the
// window does. Prints the CPU seconds per second of the songs' length. The
// same source builds against an engine from before the look-ahead: each song
// is then opened when the one before has ended.
//
// The SoundFont is $TONVALE_SOUNDFONT; give an empty $XDG_CACHE_HOME so that
// nothing is measured yet (or one measured before, for no scan).

#include "bench/common/Main.h"
#include "harness/PulledPlayer.h"
#include "media/player/MediaPlayer.h"
#include "media/player/NoticeQueue.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Tells the player what follows, where the engine can be told.
template <class Player>
void tellNext(Player& player, const std::string& path)
{
    if constexpr (requires { player.setNext(path); }) player.setNext(path);
}

// Whether the player went on to `path` at the end the notice reports.
template <class Player, class Notice>
bool wentOn(Player& player, const Notice& ended, const std::string& path)
{
    if constexpr (requires { player.wentOnTo(ended, path); })
        return player.wentOnTo(ended, path);
    else
        return false;
}

void playInRealTime(const bench::Args& args)
{
    media::NoticeQueue notices;
    media::MediaPlayer player;
    player.setNoticeSink(notices.sink());
    player.open(args[0]);
    player.setTimeFormatMilliseconds();
    player.play();
    if (args.size() > 1) tellNext(player, args[1]);
    for (;;) {
        const auto notice = notices.next(std::chrono::minutes(10));
        if (!notice || player.judge(*notice) == media::NoticeResult::Successful) break;
    }
    player.close();
    std::printf("%.2f\n", cpuSeconds());
}

// Main thread: pulls the songs through to the end of the last at `speed`
// times real time; the CPU seconds per second of their length.
void playList(double speed, const bench::Args& songs)
{
    constexpr int kBlockFrames = 512;
    harness::PulledPlayer pulled;
    auto& player = pulled.player;
    pulled.openFile(songs[0]);  // waits for the SoundFont before the clock starts
    double lengthSeconds = player.length() / 1000.0;
    const double before = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    player.play();
    for (size_t n = 0; n < songs.size(); ++n) {
        const bool last = n + 1 == songs.size();
        if (!last) tellNext(player, songs[n + 1]);
        for (bool ended = false; !ended;) {
            pulled.pull(kBlockFrames);
            frames += kBlockFrames;
            std::this_thread::sleep_until(
                start + std::chrono::duration<double>(frames / (double(media::kOutputRate) * speed)));
            while (const auto notice = pulled.notices.next(std::chrono::milliseconds(0))) {
                const auto result = player.judge(*notice);
                if (result == media::NoticeResult::Failure) throw std::runtime_error(songs[n] + " failed");
                if (result != media::NoticeResult::Successful) continue;
                ended = true;
                if (last) break;
                if (!wentOn(player, *notice, songs[n + 1])) {
                    pulled.openFile(songs[n + 1]);
                    player.play();
                }
                lengthSeconds += player.length() / 1000.0;
                break;
            }
        }
    }
    player.close();
    std::printf("%.4f\n", (cpuSeconds() - before) / lengthSeconds);
}

void run(const bench::Args& args)
{
    if (args[0] != "--list") return playInRealTime(args);
    if (args.size() < 3) throw std::runtime_error("--list needs SPEED and songs");
    playList(std::stod(args[1]), bench::Args(args.begin() + 2, args.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_loudness_ahead MIDI [NEXT] | --list SPEED SONG...", 1, 100, run);
}
