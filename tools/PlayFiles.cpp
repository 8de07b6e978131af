#include "PlayFiles.h"

#include "TerminationSignal.h"

#include "media/output/AudioOutput.h"
#include "media/output/SdlOutput.h"
#include "media/player/MediaPlayer.h"
#include "media/player/NoticeQueue.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Main thread: waits for the play's notice. Empty when the play reached its
// end; else why not. A SIGTERM interrupts the wait.
std::string whyNotPlayedToTheEnd(const media::MediaPlayer& player, media::NoticeQueue& notices)
{
    // A play reports within its length; a lost notice must not hang the tool.
    const auto limit = std::chrono::milliseconds(player.length()) + std::chrono::seconds(10);
    for (;;) {
        const auto notice = notices.next(std::chrono::duration_cast<std::chrono::milliseconds>(limit));
        if (!notice) return "no end was reported";
        switch (player.judge(*notice)) {
        case media::NoticeResult::Successful: return {};
        case media::NoticeResult::Failure: return player.playFailure();
        default: break;  // a notice of an earlier play
        }
    }
}

// Main thread, after the last play's end: the end is told once its last
// frames are handed to the output, which still holds them for a period; the
// output is kept open until that and one period more (what the device's own
// buffer holds) have played, so that closing it cuts nothing off. A SIGTERM
// ends the wait.
void drain(const media::AudioOutput& output, media::NoticeQueue& notices,
           const TerminationSignal& termination)
{
    const auto period =
        std::chrono::microseconds(int64_t{output.periodFrames()} * 1'000'000 / media::kOutputRate);
    const auto until = Clock::now() + 2 * period;
    while (!termination.requested() && Clock::now() < until)
        notices.next(std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()));
}

int playAll(int count, char** paths, media::NoticeQueue& notices, const TerminationSignal& termination)
{
    std::weak_ptr<media::AudioOutput> lastOutput;  // for the drain; the player owns it
    media::MediaPlayer player([&](const std::string& streamName) {
        auto output = media::openSdlOutput(streamName);
        lastOutput = output;
        return output;
    });
    player.setNoticeSink(notices.sink());
    for (int i = 0; i < count; ++i) {
        if (media::mediaKindOf(paths[i]) == media::MediaKind::Midi) player.startSoundFontLoad();
    }
    int status = 0;
    bool lastPlayed = false;
    for (int i = 0; i < count && !termination.requested(); ++i) {
        lastPlayed = false;
        try {
            player.open(paths[i]);
            player.setTimeFormatMilliseconds();
            player.play();
            const std::string why = whyNotPlayedToTheEnd(player, notices);
            lastPlayed = why.empty();
            if (!lastPlayed && !termination.requested()) {
                std::fprintf(stderr, "%s: the play did not reach its end: %s\n", paths[i], why.c_str());
                status = 1;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", paths[i], e.what());
            status = 1;
        }
    }
    if (const auto output = lastOutput.lock(); output && lastPlayed) drain(*output, notices, termination);
    return status;
}

}  // namespace

int playFiles(int count, char** paths)
{
    media::NoticeQueue notices;
    // Before the player starts its threads, so that they leave SIGTERM to it.
    const TerminationSignal termination([&notices] { notices.interrupt(); });
    const int status = playAll(count, paths, notices, termination);
    if (termination.requested()) TerminationSignal::endAsTerminated();
    return status;
}
