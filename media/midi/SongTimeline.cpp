#include "media/midi/SongTimeline.h"

#include "media/midi/SmfReader.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace media::midi {
namespace {

constexpr uint64_t kLongestMs = std::numeric_limits<int32_t>::max();

struct TimedEvent {
    ExactTime time;
    MidiEvent event;
};

struct Timeline {
    std::vector<TimedEvent> events;
    ExactTime end = 0;
};

void refuseOverlong(ExactTime end, uint32_t denominator) {
    if (end / (ExactTime{denominator} * 1000) > kLongestMs) {
        throw SmfError("the song lasts longer than " + std::to_string(kLongestMs) + " ms (about 24.8 days)");
    }
}

Timeline simultaneous(std::vector<DecodedTrack> tracks, Timebase timebase) {
    std::vector<TempoChange> tempoChanges;
    std::vector<TickedEvent> merged;
    uint64_t endTick = 0;
    for (DecodedTrack& track : tracks) {
        tempoChanges.insert(tempoChanges.end(), track.tempoChanges.begin(), track.tempoChanges.end());
        merged.insert(merged.end(), track.events.begin(), track.events.end());
        endTick = std::max(endTick, track.endTick);
    }
    // Stable, so that events of equal tick stay in track order, then file order.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const TickedEvent& a, const TickedEvent& b) { return a.tick < b.tick; });
    const TempoMap tempoMap(timebase, std::move(tempoChanges));
    Timeline timeline;
    timeline.end = tempoMap.timeAt(endTick);
    refuseOverlong(timeline.end, timebase.denominator);
    timeline.events.reserve(merged.size());
    for (const TickedEvent& ticked : merged) timeline.events.push_back({tempoMap.timeAt(ticked.tick), ticked.event});
    return timeline;
}

Timeline sequential(std::vector<DecodedTrack> tracks, Timebase timebase) {
    Timeline timeline;
    for (DecodedTrack& track : tracks) {
        const TempoMap tempoMap(timebase, std::move(track.tempoChanges));
        const ExactTime start = timeline.end;
        for (const TickedEvent& ticked : track.events) {
            timeline.events.push_back({start + tempoMap.timeAt(ticked.tick), ticked.event});
        }
        timeline.end = start + tempoMap.timeAt(track.endTick);
        refuseOverlong(timeline.end, timebase.denominator);
    }
    return timeline;
}

}  // namespace

Song layOutSong(std::vector<DecodedTrack> tracks, std::vector<uint8_t> sysexData, Timebase timebase,
                TrackLayout layout, int sampleRate) {
    Timeline timeline = layout == TrackLayout::Sequential ? sequential(std::move(tracks), timebase)
                                                          : simultaneous(std::move(tracks), timebase);
    // frame = floor(microseconds x rate / 10^6), with microseconds = time / denominator.
    const ExactTime unitsPerSecond = ExactTime{timebase.denominator} * 1000000;
    const auto frameAt = [&](ExactTime time) { return static_cast<int64_t>(time * sampleRate / unitsPerSecond); };

    Song song;
    song.sampleRate = sampleRate;
    song.sysexData = std::move(sysexData);
    song.events.reserve(timeline.events.size());
    for (TimedEvent& timed : timeline.events) {
        timed.event.frame = frameAt(timed.time);
        song.events.push_back(timed.event);
    }
    song.endFrame = frameAt(timeline.end);
    song.lengthMs = static_cast<uint32_t>(timeline.end / (ExactTime{timebase.denominator} * 1000));
    return song;
}

}  // namespace media::midi
