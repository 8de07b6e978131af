// bench_seam_cpu WORKDIR
//
// The CPU (user + system, of the whole process) of playing a list in real
// time on SDL's dummy driver, two ways over one engine: each track opened
// and played when the one before has ended (as without the look-ahead), and
// each told ahead (setNext), opened on the look-ahead thread and gone on to
// without a break (wentOnTo). Five tracks of 4 s each way, WAV at 44.1 kHz
// (converted) and MIDI (organ chords, the SoundFont TONVALE_SOUNDFONT
// names), the ways by turns, twice each.

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/fixtures/SmfWriter.h"
#include "harness/WavWriter.h"
#include "media/player/MediaPlayer.h"
#include "media/player/NoticeQueue.h"

#include <sndfile.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTracks = 5;
constexpr int kTrackSeconds = 4;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<std::string> writeWavs(const std::string& dir)
{
    std::vector<std::string> paths;
    for (int n = 0; n < kTracks; ++n) {
        paths.push_back(dir + "/cpu-" + std::to_string(n + 1) + ".wav");
        harness::writeWav(paths.back(), 44100, 2, SF_FORMAT_PCM_16, int64_t(kTrackSeconds) * 44100,
                          harness::quadratureTone(44100, 300 + 100 * n, 0.5));
    }
    return paths;
}

std::vector<std::string> writeSongs(const std::string& dir)
{
    std::vector<std::string> paths;
    for (int n = 0; n < kTracks; ++n) {
        bench::SmfTrack track;
        track.tempo(0, 120);
        track.program(0, 0, 16);
        for (uint8_t key : {48, 55, 60, 64, 67}) track.note(0, 960 * kTrackSeconds, 0, uint8_t(key + n), 100);
        paths.push_back(dir + "/cpu-" + std::to_string(n + 1) + ".mid");
        bench::writeSmf(paths.back(), 480, {track});
    }
    return paths;
}

// Plays `tracks` in turn to the end of the last; the CPU it took.
double playList(const std::vector<std::string>& tracks, bool lookAhead)
{
    media::NoticeQueue notices;
    media::MediaPlayer player;
    player.setNoticeSink(notices.sink());
    player.startSoundFontLoad();
    player.open(tracks[0]);  // the SoundFont's load is waited for before the clock starts
    const double before = cpuSeconds();
    player.play();
    for (size_t n = 0; n < tracks.size(); ++n) {
        const bool last = n + 1 == tracks.size();
        if (lookAhead && !last) player.setNext(tracks[n + 1]);
        for (;;) {
            const auto notice = notices.next(std::chrono::seconds(30));
            if (!notice) throw std::runtime_error("a track never ended");
            if (player.judge(*notice) == media::NoticeResult::Successful) {
                if (last) break;
                if (!player.wentOnTo(*notice, tracks[n + 1])) {
                    player.open(tracks[n + 1]);
                    player.play();
                }
                break;
            }
        }
    }
    return cpuSeconds() - before;
}

void measure(const std::string& kind, const std::vector<std::string>& tracks)
{
    std::vector<double> opened, ahead;
    for (int round = 0; round < 2; ++round) {
        opened.push_back(playList(tracks, false));
        ahead.push_back(playList(tracks, true));
    }
    std::fprintf(stderr, "%s: opened at each end %.3f %.3f s, told ahead %.3f %.3f s\n", kind.c_str(),
                 opened[0], opened[1], ahead[0], ahead[1]);
    const double openedMean = (opened[0] + opened[1]) / 2, aheadMean = (ahead[0] + ahead[1]) / 2;
    bench::printRow("real-time CPU with the look-ahead, " + kind + ", 5 x 4 s (goal ratio at most 1.1)",
                    aheadMean, "s", bench::Reference{bench::Against::Peer, openedMean});
}

void run(const bench::Args& args)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    measure("WAV at 44.1 kHz", writeWavs(args[0]));
    measure("MIDI", writeSongs(args[0]));
}

}  // namespace

int main(int argc, char** argv) { return bench::runMain(argc, argv, "bench_seam_cpu WORKDIR", 1, 1, run); }
