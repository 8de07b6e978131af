#pragma once
// Decodes the body of one MTrk chunk into its channel and sysex events at
// absolute ticks, its tempo changes and the tick at which it ends.

#include "media/midi/Song.h"

#include <cstdint>
#include <span>
#include <vector>

namespace media::midi {

struct TickedEvent {
    uint64_t tick = 0;
    MidiEvent event;  // frame not yet known
};

struct TempoChange {
    uint64_t tick = 0;
    uint32_t microsecondsPerQuarter = 0;
};

struct DecodedTrack {
    std::vector<TickedEvent> events;
    std::vector<TempoChange> tempoChanges;
    uint64_t endTick = 0;  // the end-of-track event, or the last event when it is missing
};

// `trackNumber` (from 1) names the track in errors. Sysex bytes are appended to
// `sysexData`, which the events' sysexOffset points into.
DecodedTrack decodeTrack(std::span<const uint8_t> body, int trackNumber, std::vector<uint8_t>& sysexData);

}  // namespace media::midi
