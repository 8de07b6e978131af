// The cache of measured songs: kept across players in its file, found only
// for the same file (path, size, time) and SoundFont, past damaged lines and
// with paths of any bytes, and shared by players storing side by side.

#include "media/loudness/LoudnessCache.h"

#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace media {
namespace {

const SongKey kSong{"/music/a\tb\nc\\d.mid", 1234, 1'700'000'000'123'456'789, "/sf/TimGM6mb.sf2:5969788:1"};

TEST(LoudnessCache, KeepsWhatWasMeasuredForTheNextPlayer)
{
    harness::TempFolder dir;
    const std::string file = dir.path("cache/midi-loudness");
    SongKey silent = kSong;
    silent.path = "/music/silent.mid";
    {
        LoudnessCache cache(file);
        cache.store(kSong, -23.25);
        cache.store(silent, -HUGE_VAL);
    }
    LoudnessCache next(file);
    EXPECT_EQ(next.find(kSong), -23.25);
    EXPECT_EQ(next.find(silent), -HUGE_VAL);
}

TEST(LoudnessCache, FindsOnlyTheSameFileWithTheSameSoundFont)
{
    harness::TempFolder dir;
    LoudnessCache cache(dir.path("midi-loudness"));
    cache.store(kSong, -20);
    SongKey other = kSong;
    other.size = 1235;
    EXPECT_FALSE(cache.find(other)) << "another size";
    other = kSong;
    other.modifiedNs += 1;
    EXPECT_FALSE(cache.find(other)) << "changed in place";
    other = kSong;
    other.soundFont = "/sf/FluidR3_GM.sf2:148398306:1";
    EXPECT_FALSE(cache.find(other)) << "another SoundFont";
    // Measured anew: the new value replaces the old one.
    cache.store(kSong, -21);
    EXPECT_EQ(LoudnessCache(dir.path("midi-loudness")).find(kSong), -21);
}

TEST(LoudnessCache, SkipsDamagedLinesAndKeepsTheRest)
{
    harness::TempFolder dir;
    const std::string file = dir.path("midi-loudness");
    std::ofstream(file) << "-20.5\t10\t20\t/sf.sf2\t/good.mid\n"
                        << "loud\t10\t20\t/sf.sf2\t/bad-loudness.mid\n"
                        << "-20\t10\t20\t/sf.sf2\n"
                        << "-20\t10\t20\t/sf.sf2\t/bad-escape\\q.mid\n"
                        << "nan\t10\t20\t/sf.sf2\t/not-a-number.mid\n"
                        << "-19\t10\t20\t/sf.sf2\t/unfinished.mid";
    LoudnessCache cache(file);
    EXPECT_EQ(cache.find({"/good.mid", 10, 20, "/sf.sf2"}), -20.5);
    for (const char* path :
         {"/bad-loudness.mid", "/bad-escape\\q.mid", "/not-a-number.mid", "/unfinished.mid"})
        EXPECT_FALSE(cache.find({path, 10, 20, "/sf.sf2"})) << path;
}

TEST(LoudnessCache, PlayersStoringSideBySideKeepEachOthersSongs)
{
    harness::TempFolder dir;
    const std::string file = dir.path("midi-loudness");
    LoudnessCache first(file);
    LoudnessCache second(file);
    EXPECT_FALSE(first.find(kSong));  // both have read the file before either stores
    EXPECT_FALSE(second.find(kSong));
    SongKey other = kSong;
    other.path = "/music/other.mid";
    first.store(kSong, -20);
    second.store(other, -25);
    LoudnessCache later(file);
    EXPECT_EQ(later.find(kSong), -20);
    EXPECT_EQ(later.find(other), -25);
}

TEST(LoudnessCache, WithoutAFileKeepsSongsInMemory)
{
    LoudnessCache cache("");
    cache.store(kSong, -19);
    EXPECT_EQ(cache.find(kSong), -19);
}

}  // namespace
}  // namespace media
