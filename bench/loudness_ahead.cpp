// bench_loudness_ahead MIDI [NEXT]
//
// The process's CPU (user + system) of playing MIDI in real time to its end
// through the engine on SDL's output (run it with SDL_AUDIODRIVER=dummy),
// with NEXT, when given, set to follow: the look-ahead opens it and, as it is
// not measured yet, measures its loudness in the background meanwhile. The
// SoundFont is $TONVALE_SOUNDFONT; give an empty $XDG_CACHE_HOME so that
// nothing is measured yet. The play stops at the end of MIDI.

#include "bench/common/Main.h"
#include "media/player/MediaPlayer.h"
#include "media/player/NoticeQueue.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_loudness_ahead MIDI [NEXT]", 1, 2, [](const bench::Args& args) {
        media::NoticeQueue notices;
        media::MediaPlayer player;
        player.setNoticeSink(notices.sink());
        player.open(args[0]);
        player.setTimeFormatMilliseconds();
        player.play();
        if (args.size() > 1) player.setNext(args[1]);
        for (;;) {
            const auto notice = notices.next(std::chrono::minutes(10));
            if (!notice || player.judge(*notice) == media::NoticeResult::Successful) break;
        }
        player.close();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        std::printf("%.2f\n", seconds);
    });
}
