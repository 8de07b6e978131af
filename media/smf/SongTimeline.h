#pragma once
// Lays decoded tracks on one timeline of output frames.

#include "media/smf/Song.h"
#include "media/smf/TempoMap.h"
#include "media/smf/TrackDecoder.h"

#include <vector>

namespace media::smf {

enum class TrackLayout {
    Simultaneous,  // formats 0 and 1: tracks play together on one tempo map made of all their tempo events
    Sequential,    // format 2: each track after the previous one's end, with a tempo map of its own
};

// Throws SmfError when the song lasts longer than 0x7FFFFFFF milliseconds.
Song layOutSong(std::vector<DecodedTrack> tracks, std::vector<uint8_t> sysexData, Timebase timebase,
                TrackLayout layout, int sampleRate);

}  // namespace media::smf
