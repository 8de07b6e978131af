// bench_track_gap CAPTURE TONE.wav...
//
// The silence between one track and the next as the listener gets it. Plays
// the tones one after another in real time through SDL's disk driver, which
// writes what it is handed to CAPTURE and sleeps one period per callback.
// The next track is started the way the window does it: the notice sink posts
// the notice to the main thread, which judges it and, when the play was
// successful, opens the next file and plays it. Then the capture's silences
// between tones are measured against one output period.

#include "bench/CaptureGaps.h"
#include "bench/common/Main.h"

#include "media/player/MediaPlayer.h"
#include "media/player/NoticeQueue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTransitions = 20;
constexpr float kSilence = 0.05f;  // the tones never fall below 0.3 in both channels

// Main thread: waits for the current play to end at the end of its media.
void awaitSuccessfulEnd(const media::MediaPlayer& player, media::NoticeQueue& queue)
{
    for (;;) {
        const auto notice = queue.next(std::chrono::seconds(30));
        if (!notice) throw std::runtime_error("no notice of a track's end");
        const media::NoticeResult result = player.judge(*notice);
        if (result == media::NoticeResult::Successful) return;
        if (result == media::NoticeResult::Failure)
            throw std::runtime_error("the output failed during a track");
    }
}

void playInRow(const bench::Args& tones)
{
    media::NoticeQueue queue;
    media::MediaPlayer player;
    player.setNoticeSink(queue.sink());
    for (int track = 0; track <= kTransitions; ++track) {
        player.open(tones[track % tones.size()]);
        player.play();
        awaitSuccessfulEnd(player, queue);
    }
}

void report(const std::vector<bench::Gap>& gaps, int periodFrames)
{
    std::vector<double> frames;
    std::fprintf(stderr, "gaps between tones (frames):");
    for (const bench::Gap& g : gaps) {
        frames.push_back(double(g.frames));
        std::fprintf(stderr, " %lld", static_cast<long long>(g.frames));
    }
    std::fprintf(stderr, "\n");
    if (gaps.size() != kTransitions) {
        std::fprintf(stderr, "warning: %zu silences for %d transitions (dropouts inside tracks?)\n",
                     gaps.size(), kTransitions);
    }
    bench::printGapRows("track gap", " of " + std::to_string(gaps.size()), frames, periodFrames);
}

void run(const bench::Args& args)
{
    const std::string& capture = args[0];
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");  // the driver then sleeps one period per callback: real time
    const int periodFrames = media::openSdlOutput()->periodFrames();  // what the driver grants
    playInRow(bench::Args(args.begin() + 1, args.end()));
    report(bench::gapsBetweenSound(capture, kSilence), periodFrames);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_track_gap CAPTURE TONE.wav...", 2, size_t(-1), run);
}
