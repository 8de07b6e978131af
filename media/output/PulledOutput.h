#pragma once
// An output whose frames its owner pulls: tests and benchmarks use it as a
// clock that moves only when they say. Everything pulled counts as heard.

#include "media/output/AudioOutput.h"

#include <atomic>
#include <mutex>

namespace media {

class PulledOutput : public AudioOutput {
public:
    static constexpr int kPeriodFrames = 1024;

    // The owner's thread: the next `frames` frames, waiting until the attached
    // feed has rendered them or reached its end; silence with no feed.
    void pull(float* out, int frames);
    // Makes the output behave as a device that went away, telling the feed.
    void loseDevice();
    // Whether a feed is attached now.
    bool hasFeed() const;

    void setFeed(AudioFeed* feed) override;
    int periodFrames() const override { return kPeriodFrames; }
    int framesStillHeld(int, std::chrono::steady_clock::time_point) const override { return 0; }
    bool lost() const override { return lost_; }

private:
    mutable std::mutex mutex_;  // a pull and setFeed never overlap
    AudioFeed* feed_ = nullptr;
    std::atomic<bool> lost_{false};
};

}  // namespace media
