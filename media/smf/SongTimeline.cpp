#include "media/smf/SongTimeline.h"

#include "media/smf/SmfReader.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <utility>

namespace media::smf {
namespace {

constexpr uint64_t kLongestMs = std::numeric_limits<int32_t>::max();

// Turns exact times into output frames and milliseconds, truncating:
// frame = floor(microseconds x rate / 10^6), microseconds = time / denominator.
class FrameClock {
public:
    FrameClock(uint32_t denominator, int sampleRate) : denominator_(denominator), sampleRate_(sampleRate) {}

    // Only for times that refuseOverlong accepted, so the products stay far inside 128 bits.
    // Songs of everyday length fit 64 bits, whose division is many times faster.
    int64_t frameAt(ExactTime time) const
    {
        const uint64_t divisor = uint64_t{denominator_} * 1000000;
        if (time < kFits64 / sampleRate_)
            return static_cast<int64_t>(static_cast<uint64_t>(time) * sampleRate_ / divisor);
        return static_cast<int64_t>(time * sampleRate_ / divisor);
    }
    ExactTime msAt(ExactTime time) const { return time / (ExactTime{denominator_} * 1000); }

    void refuseOverlong(ExactTime end) const
    {
        if (msAt(end) > kLongestMs) {
            throw SmfError("the song lasts longer than " + std::to_string(kLongestMs) +
                           " ms (about 24.8 days)");
        }
    }

private:
    static constexpr ExactTime kFits64 = std::numeric_limits<uint64_t>::max();
    uint32_t denominator_;
    unsigned sampleRate_;
};

// Returns the end time; appends the events of all tracks, merged by time.
ExactTime laySimultaneous(std::vector<DecodedTrack>& tracks, Timebase timebase, const FrameClock& clock,
                          std::vector<MidiEvent>& out)
{
    std::vector<TempoChange> tempoChanges;
    uint64_t endTick = 0;
    for (DecodedTrack& track : tracks) {
        tempoChanges.insert(tempoChanges.end(), track.tempoChanges.begin(), track.tempoChanges.end());
        track.tempoChanges = {};  // copied: its memory goes back at once
        endTick = std::max(endTick, track.endTick);
    }
    const TempoMap tempoMap(timebase, std::move(tempoChanges));
    const ExactTime end = tempoMap.timeAt(endTick);
    clock.refuseOverlong(end);

    // Each track is in tick order already: merge them, taking at equal ticks
    // the event of the earlier track, so that file order is kept.
    struct Next {
        uint64_t tick;
        size_t track;
        bool operator>(const Next& other) const
        {
            return tick != other.tick ? tick > other.tick : track > other.track;
        }
    };
    std::priority_queue<Next, std::vector<Next>, std::greater<>> heads;
    std::vector<size_t> positions(tracks.size(), 0);
    size_t total = 0;
    for (size_t t = 0; t < tracks.size(); ++t) {
        total += tracks[t].events.size();
        if (!tracks[t].events.empty()) heads.push({tracks[t].events.front().tick, t});
    }
    out.reserve(total);
    TempoMap::Walk walk(tempoMap);
    uint64_t lastTick = UINT64_MAX;
    int64_t lastFrame = 0;
    while (!heads.empty()) {
        const size_t t = heads.top().track;
        heads.pop();
        const std::vector<TickedEvent>& events = tracks[t].events;
        // Run on in this track while it stays ahead of every other one.
        do {
            const TickedEvent& ticked = events[positions[t]];
            if (ticked.tick != lastTick) {
                lastTick = ticked.tick;
                lastFrame = clock.frameAt(walk.timeAt(ticked.tick));
            }
            out.push_back(ticked.event);
            out.back().frame = lastFrame;
            ++positions[t];
        } while (positions[t] < events.size() &&
                 (heads.empty() || !(Next{events[positions[t]].tick, t} > heads.top())));
        if (positions[t] < events.size()) {
            heads.push({events[positions[t]].tick, t});
        } else {
            tracks[t].events = {};  // merged: its memory goes back at once
        }
    }
    return end;
}

// Returns the end time; appends the events of each track after the previous
// track's end, each track timed by its own tempo events.
ExactTime laySequential(std::vector<DecodedTrack>& tracks, Timebase timebase, const FrameClock& clock,
                        std::vector<MidiEvent>& out)
{
    std::vector<TempoMap> tempoMaps;
    std::vector<ExactTime> starts;
    ExactTime end = 0;
    for (DecodedTrack& track : tracks) {
        tempoMaps.emplace_back(timebase, std::move(track.tempoChanges));
        starts.push_back(end);
        end += tempoMaps.back().timeAt(track.endTick);
    }
    clock.refuseOverlong(end);

    for (size_t i = 0; i < tracks.size(); ++i) {
        for (TickedEvent& ticked : tracks[i].events) {
            ticked.event.frame = clock.frameAt(starts[i] + tempoMaps[i].timeAt(ticked.tick));
            out.push_back(ticked.event);
        }
    }
    return end;
}

}  // namespace

Song layOutSong(std::vector<DecodedTrack> tracks, std::vector<uint8_t> sysexData, Timebase timebase,
                TrackLayout layout, int sampleRate)
{
    const FrameClock clock(timebase.denominator, sampleRate);
    Song song;
    song.sampleRate = sampleRate;
    song.sysexData = std::move(sysexData);
    const ExactTime end = layout == TrackLayout::Sequential
                              ? laySequential(tracks, timebase, clock, song.events)
                              : laySimultaneous(tracks, timebase, clock, song.events);
    song.endFrame = clock.frameAt(end);
    song.lengthMs = static_cast<uint32_t>(clock.msAt(end));
    return song;
}

}  // namespace media::smf
