#pragma once
// Converts ticks to exact time by the file's division and tempo changes.
// Times are integers in units of 1/denominator() microseconds, so that sums
// over many tempo segments carry no rounding.

#include "media/smf/TrackDecoder.h"

#include <cstdint>
#include <vector>

namespace media::smf {

using ExactTime = unsigned __int128;

struct Timebase {
    uint32_t denominator = 0;        // ticks per quarter note, or SMPTE frames per second x ticks per frame
    uint32_t smpteUnitsPerTick = 0;  // SMPTE: time units per tick; 0 when the tempo decides
};

// The header's division word; throws SmfError when it is unusable.
Timebase timebaseFromDivision(uint16_t division);

class TempoMap {
public:
    // Tempo changes at equal ticks apply in the given order; SMPTE timing ignores them.
    TempoMap(Timebase timebase, std::vector<TempoChange> changes);

    ExactTime timeAt(uint64_t tick) const;
    uint32_t denominator() const { return denominator_; }

    // Times of ticks asked for in rising order, found without a search each.
    class Walk {
    public:
        explicit Walk(const TempoMap& map) : map_(map) {}
        ExactTime timeAt(uint64_t tick);

    private:
        const TempoMap& map_;
        size_t segment_ = 0;
    };

private:
    struct Segment {
        uint64_t startTick;
        ExactTime startTime;
        uint32_t unitsPerTick;
    };
    std::vector<Segment> segments_;  // by start tick, the first at tick 0
    uint32_t denominator_;
};

}  // namespace media::smf
