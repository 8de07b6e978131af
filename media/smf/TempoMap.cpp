/*
 * Turns the header's division word into a time unit, and ticks into exact times in that unit. The
 * constructor cuts the song into segments of constant tick length, each storing its start time, so
 * a lookup needs one segment and one multiplication. Both lookups share that formula and differ
 * only in how they find the segment.
 */
#include "media/smf/TempoMap.h"

#include "media/smf/SmfReader.h"

#include <algorithm>
#include <string>

namespace media::smf {
namespace {

constexpr uint32_t kDefaultMicrosecondsPerQuarter = 500000;

}  // namespace

Timebase timebaseFromDivision(uint16_t division)
{
    if (!(division & 0x8000)) {
        if (division == 0) throw SmfError("the header gives a division of 0 ticks per quarter note");
        return {division, 0};
    }
    // The high byte is the frame rate negated in two's complement: 0xE728 gives 25 frames of 40
    // ticks, so denominator 1000 and 1000000 units, or 1 ms, per tick.
    const int framesPerSecond = -static_cast<int8_t>(division >> 8);
    const uint32_t ticksPerFrame = division & 0xFF;
    if (framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 && framesPerSecond != 30) {
        throw SmfError("the header gives an SMPTE rate of " + std::to_string(framesPerSecond) +
                       " frames per second (only 24, 25, 29 and 30 exist)");
    }
    if (ticksPerFrame == 0) throw SmfError("the header gives an SMPTE division of 0 ticks per frame");
    // 29 stands for 30 drop-frame, 30000/1001 frames per second: a tick lasts
    // 1001000 / (30 x ticksPerFrame) microseconds.
    if (framesPerSecond == 29) return {30 * ticksPerFrame, 1001000};
    return {static_cast<uint32_t>(framesPerSecond) * ticksPerFrame, 1000000};
}

TempoMap::TempoMap(Timebase timebase, std::vector<TempoChange> changes) : denominator_(timebase.denominator)
{
    if (timebase.smpteUnitsPerTick != 0) {
        segments_.push_back({0, 0, timebase.smpteUnitsPerTick});
        return;
    }
    // Must be stable: among changes at one tick, the last one given wins below.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    segments_.push_back({0, 0, kDefaultMicrosecondsPerQuarter});
    for (const TempoChange& change : changes) {
        Segment& last = segments_.back();
        // Also lets a change at tick 0 replace the default tempo.
        if (change.tick == last.startTick) {
            last.unitsPerTick = change.microsecondsPerQuarter;
            continue;
        }
        // With division 480 and the default tempo, a change at tick 960 starts at 480000000 units,
        // which is one second.
        const ExactTime start = last.startTime + ExactTime{change.tick - last.startTick} * last.unitsPerTick;
        segments_.push_back({change.tick, start, change.microsecondsPerQuarter});
    }
}

ExactTime TempoMap::timeAt(uint64_t tick) const
{
    const auto after = std::upper_bound(segments_.begin(), segments_.end(), tick,
                                        [](uint64_t t, const Segment& s) { return t < s.startTick; });
    // The first segment starts at tick 0, so there is always one before `after`.
    const Segment& segment = *std::prev(after);
    return segment.startTime + ExactTime{tick - segment.startTick} * segment.unitsPerTick;
}

// The position only moves forward; a tick before the current segment would wrap the subtraction.
ExactTime TempoMap::Walk::timeAt(uint64_t tick)
{
    const auto& segments = map_.segments_;
    while (segment_ + 1 < segments.size() && segments[segment_ + 1].startTick <= tick) ++segment_;
    const Segment& segment = segments[segment_];
    return segment.startTime + ExactTime{tick - segment.startTick} * segment.unitsPerTick;
}

}  // namespace media::smf
