#pragma once
// Decodes the body of one MTrk chunk into its channel and sysex events at
// absolute ticks, its tempo changes and the tick at which it ends.

#include "media/smf/Song.h"

#include <cstdint>
#include <span>
#include <vector>

namespace media::smf {

// What a song may hold, tempo changes included: some forty times the densest
// real songs, and a bound on what a hostile file can make the reader allocate.
inline constexpr size_t kMostSongEvents = 2'000'000;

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
    uint64_t endTick = 0;  // the end-of-track event, or the last whole event when it is missing
};

// `trackNumber` (from 1) names the track in errors. Sysex bytes are appended to
// `sysexData`, which the events' sysexOffset points into. A track of more than
// `mostEvents` events and tempo changes together throws SmfError. A track whose
// bytes end inside an event ends at its last whole event; without one it
// throws SmfCutShort.
DecodedTrack decodeTrack(std::span<const uint8_t> body, int trackNumber, std::vector<uint8_t>& sysexData,
                         size_t mostEvents);

}  // namespace media::smf
