#pragma once
// Notices queued for an owner thread that waits for them: the sink for a
// player whose owner has no event loop of its own (command-line tools,
// tests, benchmarks). The window posts to its Qt event loop instead.

#include "media/Notice.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace media {

class NoticeQueue {
public:
    // A sink that only posts to this queue; the queue must outlive the player.
    NoticeSink sink();
    // Owner's thread: the next notice, waiting for it at most `within`;
    // none, at once, once interrupted.
    std::optional<Notice> next(std::chrono::milliseconds within);
    // Any thread but a signal handler's: ends a wait in next(), and every later one.
    void interrupt();

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Notice> notices_;
    bool interrupted_ = false;
};

}  // namespace media
