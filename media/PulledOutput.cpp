#include "media/PulledOutput.h"

#include <algorithm>
#include <cstring>

namespace media {
namespace {

constexpr int kPeriod = 1024;

}  // namespace

void PulledOutput::pull(float* out, int frames)
{
    std::lock_guard lock(mutex_);
    if (!feed_) {
        std::memset(out, 0, sizeof(float) * kOutputChannels * static_cast<size_t>(frames));
        return;
    }
    // In periods no longer than the feed can hold ready, as a device would ask.
    for (int done = 0; done < frames; done += kPeriod) {
        const int period = std::min(kPeriod, frames - done);
        feed_->awaitFrames(period);
        feed_->fill(out + done * kOutputChannels, period);
    }
}

void PulledOutput::setFeed(AudioFeed* feed)
{
    std::lock_guard lock(mutex_);
    feed_ = feed;
    if (feed) paused_ = false;
}

void PulledOutput::pauseIfIdle()
{
    std::lock_guard lock(mutex_);
    if (!feed_) paused_ = true;
}

}  // namespace media
