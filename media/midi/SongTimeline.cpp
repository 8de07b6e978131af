#include "media/midi/SongTimeline.h"

#include "media/midi/SmfReader.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace media::midi {
namespace {

constexpr uint64_t kLongestMs = std::numeric_limits<int32_t>::max();

// Turns exact times into output frames and milliseconds, truncating:
// frame = floor(microseconds x rate / 10^6), microseconds = time / denominator.
class FrameClock {
public:
    FrameClock(uint32_t denominator, int sampleRate) : denominator_(denominator), sampleRate_(sampleRate) {}

    // Only for times that refuseOverlong accepted, so the products stay far inside 128 bits.
    int64_t frameAt(ExactTime time) const {
        return static_cast<int64_t>(time * sampleRate_ / (ExactTime{denominator_} * 1000000));
    }
    ExactTime msAt(ExactTime time) const { return time / (ExactTime{denominator_} * 1000); }

    void refuseOverlong(ExactTime end) const {
        if (msAt(end) > kLongestMs) {
            throw SmfError("the song lasts longer than " + std::to_string(kLongestMs) + " ms (about 24.8 days)");
        }
    }

private:
    uint32_t denominator_;
    unsigned sampleRate_;
};

// Returns the end time; appends the events of all tracks, merged by time.
ExactTime laySimultaneous(std::vector<DecodedTrack>& tracks, Timebase timebase, const FrameClock& clock,
                          std::vector<MidiEvent>& out) {
    std::vector<TempoChange> tempoChanges;
    uint64_t endTick = 0;
    for (DecodedTrack& track : tracks) {
        tempoChanges.insert(tempoChanges.end(), track.tempoChanges.begin(), track.tempoChanges.end());
        endTick = std::max(endTick, track.endTick);
    }
    const TempoMap tempoMap(timebase, std::move(tempoChanges));
    const ExactTime end = tempoMap.timeAt(endTick);
    clock.refuseOverlong(end);

    std::vector<TickedEvent> merged;
    for (DecodedTrack& track : tracks) {
        merged.insert(merged.end(), track.events.begin(), track.events.end());
        track.events = std::vector<TickedEvent>();
    }
    // Stable, so that events of equal tick stay in track order, then file order.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const TickedEvent& a, const TickedEvent& b) { return a.tick < b.tick; });
    out.reserve(merged.size());
    for (TickedEvent& ticked : merged) {
        ticked.event.frame = clock.frameAt(tempoMap.timeAt(ticked.tick));
        out.push_back(ticked.event);
    }
    return end;
}

// Returns the end time; appends the events of each track after the previous
// track's end, each track timed by its own tempo events.
ExactTime laySequential(std::vector<DecodedTrack>& tracks, Timebase timebase, const FrameClock& clock,
                        std::vector<MidiEvent>& out) {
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
                TrackLayout layout, int sampleRate) {
    const FrameClock clock(timebase.denominator, sampleRate);
    Song song;
    song.sampleRate = sampleRate;
    song.sysexData = std::move(sysexData);
    const ExactTime end = layout == TrackLayout::Sequential ? laySequential(tracks, timebase, clock, song.events)
                                                            : laySimultaneous(tracks, timebase, clock, song.events);
    song.endFrame = clock.frameAt(end);
    song.lengthMs = static_cast<uint32_t>(clock.msAt(end));
    return song;
}

}  // namespace media::midi
