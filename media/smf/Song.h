#pragma once
// A Standard MIDI File reduced to what the sequencer plays: the channel and
// system-exclusive events of all tracks on one timeline of output frames.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace media::smf {

struct MidiEvent {
    int64_t frame = 0;         // output frame at which the event sounds
    uint8_t status = 0;        // 0x80..0xEF channel message, or 0xF0 system exclusive
    uint8_t data1 = 0;         // first data byte (unused by sysex)
    uint8_t data2 = 0;         // second data byte (unused by one-byte messages and sysex)
    uint32_t sysexOffset = 0;  // sysex only: start of its bytes in Song::sysexData
    uint32_t sysexLength = 0;  // sysex only: byte count, without the leading F0
};

struct Song {
    // Sorted by frame; events of equal frame keep the order of the file
    // (track order for format 1, since merged tracks interleave at equal times).
    std::vector<MidiEvent> events;
    std::vector<uint8_t> sysexData;
    int sampleRate = 0;     // the rate the frames are counted in
    int64_t endFrame = 0;   // frame of the last event, end-of-track included
    uint32_t lengthMs = 0;  // time of the last event in milliseconds, truncated
};

// The events (indices into song.events, in order) to replay so that playing on
// from `frame` sounds as if played from the start: every channel event other
// than notes before `frame`, with a controller, pitch bend or pressure value
// that a later one of the same kind overwrites left out, and sysex kept.
std::vector<size_t> chaseEvents(const Song& song, int64_t frame);

}  // namespace media::smf
