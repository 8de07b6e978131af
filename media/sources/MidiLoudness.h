#pragma once
// The level MIDI songs play and render at. FluidSynth's own level leaves
// songs 10 to 15 dB below mastered tracks and far apart from each other, so
// each song is brought to kTargetLufs from its own loudness: that of its
// first 30 s rendered at full quality, as it plays, measured once and kept in
// a LoudnessCache. A song not yet measured gets its SoundFont's gain, the one
// that brings typical songs there, and a play of it from the start measures
// it on the way (LeveledSource); measureInBackground measures a song before
// it plays (the next track, opened ahead by the player). The LeveledSource's
// limiter keeps any gain from clipping.
//
// Threads. gainFor, measureInBackground and storeInBackground run on any
// thread and return at once; the background measures and the cache's writes
// run one after the other on the scan's own thread ("tonvale-loudness", scheduled as idle: it takes only CPU
// time that nothing else wants, so it never delays a track's frames), each with a synth of its own, which it
// lets go when nothing is left to measure.

#include "media/loudness/LoudnessCache.h"
#include "media/sources/LeveledSource.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace media {

class Source;
class SynthHost;

inline constexpr double kTargetLufs = -18;

// The song at `path` with the SoundFont, by its path, size and modification
// time; nullopt when it cannot be looked at.
std::optional<SongKey> songKey(const std::string& path, const std::string& soundFont);

// The gain for a song not yet measured, by the SoundFont's file name.
double soundFontGainDb(const std::string& soundFont);

// The integrated loudness in LUFS of the first kMeasuredMs of `song`, a
// MIDI source just opened (all of it when shorter), as it plays, before any
// gain; -infinity when silent. nullopt when `stop` was set meanwhile.
std::optional<double> measureLoudness(Source& song, const std::atomic<bool>* stop = nullptr);

class MidiLoudness {
public:
    explicit MidiLoudness(std::string cacheFile = LoudnessCache::defaultFile());
    // Ends the scan: a song being measured is given up within one render block.
    ~MidiLoudness();
    MidiLoudness(const MidiLoudness&) = delete;
    MidiLoudness& operator=(const MidiLoudness&) = delete;

    // The linear gain for the song: from its measured loudness, else its SoundFont's.
    float gainFor(const SongKey& key);
    bool measured(const SongKey& key) { return cache_.find(key).has_value(); }

    // Measures the file at `path` in the background unless it is measured
    // already; a file that is no MIDI song is left alone. The entry point of
    // a look-ahead: the song that plays next can be measured before it starts.
    void measureInBackground(const std::string& path);
    // Keeps what a play measured of the song (LeveledSource); written on
    // the scan's thread. Any thread; returns at once.
    void storeInBackground(const SongKey& key, double lufs);
    // Measures the song now, on the calling thread with a synth of its own
    // (so that the synth the song then renders on starts as it would
    // unmeasured), unless it is measured or is no MIDI song. Raises
    // EMCIDeviceError as an open does.
    void measureNow(const std::string& path);

private:
    void scan();
    void startScan();
    void measureAndStore(const std::string& path, SynthHost& synth, const std::atomic<bool>* stop);

    LoudnessCache cache_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_: songs to measure, measured songs to store.
    std::deque<std::string> queue_;
    std::deque<std::pair<SongKey, double>> stores_;
    std::atomic<bool> quit_{false};
    std::thread scanner_;  // started by the first measureInBackground
};

}  // namespace media
