#include "PlayFiles.h"

#include "media/MediaPlayer.h"
#include "media/NoticeQueue.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace {

// Main thread: waits for the play's notice; false when the play failed.
bool playedToTheEnd(const media::MediaPlayer& player, media::NoticeQueue& notices)
{
    // A play reports within its length; a lost notice must not hang the tool.
    const auto limit = std::chrono::milliseconds(player.length()) + std::chrono::seconds(10);
    for (;;) {
        const auto notice = notices.next(std::chrono::duration_cast<std::chrono::milliseconds>(limit));
        if (!notice) return false;
        switch (player.judge(*notice)) {
        case media::NoticeResult::Successful: return true;
        case media::NoticeResult::Failure: return false;
        default: break;  // a notice of an earlier play
        }
    }
}

}  // namespace

int playFiles(int count, char** paths)
{
    media::NoticeQueue notices;
    media::MediaPlayer player;
    player.setNoticeSink(notices.sink());
    for (int i = 0; i < count; ++i) {
        if (media::mediaKindOf(paths[i]) == media::MediaKind::Midi) player.startSoundFontLoad();
    }
    int status = 0;
    for (int i = 0; i < count; ++i) {
        try {
            player.open(paths[i]);
            player.setTimeFormatMilliseconds();
            player.play();
            if (!playedToTheEnd(player, notices)) {
                std::fprintf(stderr, "%s: the play did not reach its end (the audio output failed)\n",
                             paths[i]);
                status = 1;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", paths[i], e.what());
            status = 1;
        }
    }
    return status;
}
