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
    Failure = 3,     // the play could not go on: its output or source failed, or its first sound was late
};

struct Notice {
    NoticeResult result = NoticeResult::Successful;
    uint64_t generation = 0;  // the play it reports on; see MediaPlayer::judge
};

// The sink's contract. It is called once the change that made the notice is
// complete (the play no longer feeds the output; for close and open, the old
// stream is gone): on the player's watcher thread for the end of the media, a
// failing source and a lost output, on the owner's thread, inside the call,
// for a play cut short by an operation. So it may only post the notice to the
// owner's own thread (and must not throw); it never calls the player, whose
// lock may be held elsewhere on that thread's behalf. On its own thread the
// owner then asks MediaPlayer::judge for the result to act on.
using NoticeSink = std::function<void(const Notice&)>;

}  // namespace media
