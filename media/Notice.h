#pragma once
// Completion notices: how a play ended, handed to the owner's sink.

#include <cstdint>
#include <functional>

namespace media {

// Numbered 0 to 3 in this order (the media control codes 1, 2, 4 and 8).
enum class NoticeResult {
    Successful = 0,  // the play reached the end of its media
    Superseded = 1,  // a later play or resume replaced it
    Aborted = 2,     // pause, seek, close or another open cut it short
    Failure = 3,     // the audio output failed while it played
};

struct Notice {
    NoticeResult result = NoticeResult::Successful;
    uint64_t generation = 0;  // the play it reports on; see MediaPlayer::judge
};

// Called on the thread where the play ended (a player thread for the end of the
// media and a lost output, the caller's thread for a play cut short). The owner
// forwards the notice to its own thread and there asks MediaPlayer::judge.
using NoticeSink = std::function<void(const Notice&)>;

}  // namespace media
