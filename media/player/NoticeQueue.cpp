/*
 * Passes notices, in order of arrival, from whichever threads call the sink to the one waiting in
 * next(), all under one mutex.
 */
#include "media/player/NoticeQueue.h"

namespace media {

NoticeSink NoticeQueue::sink()
{
    return [this](const Notice& notice) {
        {
            std::lock_guard lock(mutex_);
            notices_.push_back(notice);
        }
        arrived_.notify_all();
    };
}

std::optional<Notice> NoticeQueue::next(std::chrono::milliseconds within)
{
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, within, [this] { return interrupted_ || !notices_.empty(); });
    // Interruption wins over notices still queued, and nothing clears it; an empty queue here
    // means the wait timed out.
    if (interrupted_ || notices_.empty()) return std::nullopt;
    const Notice notice = notices_.front();
    notices_.pop_front();
    return notice;
}

void NoticeQueue::interrupt()
{
    {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    arrived_.notify_all();
}

}  // namespace media
