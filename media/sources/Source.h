#pragma once
// A decoded or synthesised media stream in the output format.

#include "media/DeviceType.h"

#include <cstdint>
#include <functional>
#include <string>

namespace media {

// The frames the player's feeder asks render() for at a time. Small, so that
// it answers a seek or a close within a fraction of a millisecond; how often
// it wakes is set by its ring, not by this.
inline constexpr int kRenderChunkFrames = 512;

class Source {
public:
    virtual ~Source() = default;
    virtual DeviceType deviceType() const = 0;
    virtual uint32_t lengthMs() const = 0;
    // Runs on the feeder thread: moves to `ms`, no further than the length.
    virtual void seekMs(uint32_t ms) = 0;
    // Runs on the feeder thread: writes up to `frames` interleaved stereo
    // frames at kOutputRate; fewer than asked only at the end of the media.
    // The frames do not depend on how many are asked for at a time.
    virtual int render(float* out, int frames) = 0;
    // Runs on the feeder thread: whether the next render would wait for
    // something loading in the background (a MIDI source's samples);
    // `whenLoaded` is then called, on any thread, once it is loaded.
    virtual bool waitsForLoad(std::function<void()> /*whenLoaded*/) { return false; }
};

}  // namespace media
