#pragma once
// Where the player's frames go: 48 kHz interleaved stereo float, pulled one
// period at a time from the feed that the player attaches.

#include <chrono>

namespace media {

inline constexpr int kOutputRate = 48000;
inline constexpr int kOutputChannels = 2;

// What an output pulls from. fill() and outputLost() run on the output's
// thread and must not block; awaitFrames() may block and is used only by
// outputs that are not real time.
class AudioFeed {
public:
    virtual ~AudioFeed() = default;
    virtual void fill(float* out, int frames) = 0;
    virtual void awaitFrames(int frames) = 0;
    // The output's device went away while this feed was attached.
    virtual void outputLost() = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Attaches a feed (starting the output) or none (silence, the output still
    // running so that the next feed starts without delay). When it returns, a
    // fill of the previous feed is not in progress.
    virtual void setFeed(AudioFeed* feed) = 0;
    // The frames the output asks for at a time, as the device granted.
    virtual int periodFrames() const = 0;
    // Of `handed` frames handed over at `at` (by the last fill), those not yet
    // heard now. Any thread.
    virtual int framesStillHeld(int handed, std::chrono::steady_clock::time_point at) const = 0;
    // True once the device has gone away (unplugged, sound server restarted).
    virtual bool lost() const = 0;
};

}  // namespace media
