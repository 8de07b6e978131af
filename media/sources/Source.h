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

    // The owner's thread, before the first seek of a source opened to play
    // (not to follow another): takes what its first frames need that the
    // feeder should not have to make within its answer limit (a MIDI
    // source's synth, a fresh one when its synth is still leased).
    virtual void prepareToStart() {}

    // Following one source with another without a break, in three steps:
    // Any thread, before the source is handed to the feeder as a follower:
    // starts in the background what its first frames need (a MIDI song's presets).
    virtual void prepareToFollow() {}
    // Feeder thread: `next` is to follow this source at its end, or nothing
    // (nullptr). A source that is followed leaves out what closes a sound
    // that nothing follows where `next` carries that sound on (a resampler's
    // flush, a MIDI play's fade-out), and ends where `next` takes over.
    virtual void setFollower(Source* /*next*/) {}
    // Feeder thread, once `previous`, which this source was set to follow,
    // has rendered its last frame: starts this source at its beginning,
    // carrying on what `previous` rendered with where it can (the resampler,
    // the synth), so that its first frame follows that last one. Nothing else
    // is asked of `previous` afterwards but a seek. False when this source
    // cannot start so (it is then dropped, and the play ends there).
    virtual bool takeOver(Source& /*previous*/) { return true; }
};

}  // namespace media
