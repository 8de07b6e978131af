#pragma once
// An output whose frames its owner pulls: the render tool and tests use it as
// a clock that moves only when they say. Everything pulled counts as heard.

#include "media/AudioOutput.h"

#include <atomic>
#include <mutex>

namespace media {

class PulledOutput : public AudioOutput {
public:
    // The owner's thread: the next `frames` frames, waiting until the attached
    // feed has rendered them or reached its end; silence with no feed.
    void pull(float* out, int frames);
    // Makes the output behave as a device that went away.
    void loseDevice() { lost_ = true; }
    // Whether the output was paused for want of a feed, as a device would be.
    bool paused() const { return paused_; }

    void setFeed(AudioFeed* feed) override;
    int framesStillHeld() const override { return 0; }
    void pauseIfIdle() override;
    bool lost() const override { return lost_; }

private:
    std::mutex mutex_;  // a pull and setFeed never overlap
    AudioFeed* feed_ = nullptr;
    std::atomic<bool> lost_{false};
    std::atomic<bool> paused_{true};
};

}  // namespace media
