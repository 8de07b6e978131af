#pragma once

namespace media {

// The answer of the mode query, numbered as the window expects.
enum class DeviceMode {
    NotReady = 0,   // no device open
    Stopped = 1,    // open, not playing: after open, seek, the end of the media, or a lost output
    Playing = 2,    // open and sounding
    Recording = 3,  // never: the player does not record
    Seeking = 4,    // never: a seek returns when done
    Paused = 5,     // open and paused; play or the pause toggle goes on from here
    Open = 6,       // never: an open device is at least stopped
};

}  // namespace media
