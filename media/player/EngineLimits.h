#pragma once
// How long the engine waits on its threads and keeps an idle output open.
// The player keeps the defaults; tests set short ones, so that they do not
// spend their time waiting on them.

#include <chrono>
#include <string>

namespace media {

struct EngineLimits {
    // A feeder that does not answer a reposition (an open, a seek) within
    // this, or whose first frames of a play are not ready within it, is
    // given up on.
    std::chrono::milliseconds answer = std::chrono::seconds(2);
    // Nothing played for this long: the output is closed, so that an idle
    // player costs no wake-ups; the next play opens it again. Far longer
    // than a track change.
    std::chrono::milliseconds idleClose = std::chrono::seconds(2);
};

// A limit in words: "2 seconds", "1 second", "250 ms".
inline std::string limitInWords(std::chrono::milliseconds limit)
{
    const auto ms = limit.count();
    if (ms % 1000 != 0) return std::to_string(ms) + " ms";
    return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
}

}  // namespace media
