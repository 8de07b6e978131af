/*
 * Passes pulled frames straight from the attached feed, one mutex guarding the feed pointer; pull
 * holds it throughout, so setFeed waits until no fill is running.
 */
#include "media/output/PulledOutput.h"

#include <algorithm>
#include <cstring>

namespace media {

void PulledOutput::pull(float* out, int frames)
{
    std::lock_guard lock(mutex_);
    if (!feed_) {
        std::memset(out, 0, sizeof(float) * kOutputChannels * static_cast<size_t>(frames));
        return;
    }
    // In periods no longer than the feed can hold ready, as a device would ask.
    for (int done = 0; done < frames; done += kPeriodFrames) {
        // A pull of 2500 frames asks for 1024, 1024 and 452.
        const int period = std::min(kPeriodFrames, frames - done);
        feed_->awaitFrames(period);
        feed_->fill(out + done * kOutputChannels, period);
    }
}

void PulledOutput::loseDevice()
{
    std::lock_guard lock(mutex_);
    // Set first, so that a feed asking lost() from outputLost() sees true.
    lost_ = true;
    if (feed_) feed_->outputLost();
}

bool PulledOutput::hasFeed() const
{
    std::lock_guard lock(mutex_);
    return feed_ != nullptr;
}

void PulledOutput::setFeed(AudioFeed* feed)
{
    std::lock_guard lock(mutex_);
    feed_ = feed;
}

}  // namespace media
