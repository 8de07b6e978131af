#pragma once
// The loudness of the MIDI songs measured so far, kept in a small text file
// (under $XDG_CACHE_HOME) so that a song is measured once. A song is known by
// its path, size and modification time and by the SoundFont it was rendered
// with: a file changed in place, or another SoundFont, is measured anew.
//
// Thread-safe: any thread may find and store. The file is read on the first
// find, and read again and written, whole, by each store (a new file renamed
// over the old one, under a lock file, so that players running side by side
// keep each other's songs). Writing is best effort: a cache that cannot be written only
// means songs are measured again.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace media {

struct SongKey {
    std::string path;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    std::string soundFont;  // what names the SoundFont and its version (see soundFontIdentity)

    bool operator==(const SongKey&) const = default;
};

// The SoundFont's real path, size and modification time in one string;
// empty when it cannot be looked at.
std::string soundFontIdentity(const std::string& path);

class LoudnessCache {
public:
    // The most songs kept; the oldest measured go first.
    static constexpr size_t kMostSongs = 2000;

    // `file` empty: kept in memory only.
    explicit LoudnessCache(std::string file);

    // $XDG_CACHE_HOME/tonvale-player/midi-loudness, else under ~/.cache; empty without either.
    static std::string defaultFile();

    // The integrated loudness in LUFS measured for the song (-infinity: silent).
    std::optional<double> find(const SongKey& key);
    void store(const SongKey& key, double lufs);

private:
    struct Entry {
        SongKey key;
        double lufs;
    };
    // With mutex_ held.
    void loadOnce();
    void save() const;

    const std::string file_;
    std::mutex mutex_;
    bool loaded_ = false;
    std::vector<Entry> entries_;  // oldest first
};

}  // namespace media
