// Files that forgiving players read: system messages a MIDI file should not
// hold, undefined status bytes, and files whose last bytes are missing. Each
// fixture holds a scale; it must play as that scale, timed as written, with
// the length of what is played.

#include "media/smf/SmfReader.h"

#include "tests/media/smf/SmfBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace media::smf {
namespace {

using namespace test;

// At 1000 frames a second and division 96, a note every 96 ticks is one every 500 frames.
constexpr int kRate = 1000;
constexpr uint8_t kScale[] = {60, 62, 64, 65, 67, 69, 71, 72};
constexpr uint32_t kScaleMs = 3500;    // the last note on
constexpr uint32_t kWithEndMs = 4000;  // the end of track, 96 ticks after it

// The scale, its first note with the status byte and the rest in running
// status. The messages of `between` are dealt out to the seven gaps between
// the notes in turn; a gap's messages come 48 ticks after its first note, so
// that their delta times count for the timing of the next.
Bytes scaleWith(const std::vector<Bytes>& between = {})
{
    constexpr size_t kGaps = std::size(kScale) - 1;
    Bytes events = event(0, {0x90, kScale[0], 0x64});
    for (size_t gap = 0; gap < kGaps; ++gap) {
        for (size_t i = gap; i < between.size(); i += kGaps)
            events = events + vlq(i == gap ? 48 : 0) + between[i];
        events = events + event(gap < between.size() ? 48 : 96, {kScale[gap + 1], 0x64});
    }
    return events;
}

const Bytes kScaleTrack = track(scaleWith() + endOfTrack(96));

// `bytes` without its last `count`.
Bytes cut(Bytes bytes, size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

struct ForgivenFile {
    const char* name;
    Bytes bytes;
    uint32_t lengthMs;
};

void PrintTo(const ForgivenFile& c, std::ostream* os) { *os << c.name; }

class SmfForgiving : public testing::TestWithParam<ForgivenFile> {};

TEST_P(SmfForgiving, PlaysTheScaleItHolds)
{
    const ForgivenFile& c = GetParam();
    const Song song = readSmf(c.bytes, kRate);
    ASSERT_EQ(song.events.size(), std::size(kScale));
    for (size_t i = 0; i < std::size(kScale); ++i) {
        const MidiEvent& note = song.events[i];
        EXPECT_EQ(note.status, 0x90) << "event " << i;
        EXPECT_EQ(note.data1, kScale[i]) << "event " << i;
        EXPECT_EQ(note.data2, 0x64) << "event " << i;
        EXPECT_EQ(note.frame, int64_t(i) * 500) << "event " << i;
    }
    EXPECT_EQ(song.lengthMs, c.lengthMs);
    EXPECT_EQ(song.endFrame, int64_t(c.lengthMs) * kRate / 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SmfForgiving,
    testing::Values(
        // Time code quarter frame, song position, song select, tune request and
        // the real-time messages, with their data bytes.
        ForgivenFile{"SystemMessages",
                     header(0, 1, 96) + track(scaleWith({{0xF1, 0x12},
                                                         {0xF2, 0x34, 0x01},
                                                         {0xF3, 0x05},
                                                         {0xF6},
                                                         {0xF8},
                                                         {0xFA},
                                                         {0xFB},
                                                         {0xFC},
                                                         {0xFE}}) +
                                              endOfTrack(96)),
                     kWithEndMs},
        ForgivenFile{"UndefinedStatusBytes",
                     header(0, 1, 96) + track(scaleWith({{0xF4}, {0xF5}, {0xF9}, {0xFD}}) + endOfTrack(96)),
                     kWithEndMs},
        // The file ends inside the end of track: the track ends at its last note,
        // not at the delta time read before the cut.
        ForgivenFile{"LastEventCutShort", cut(header(0, 1, 96) + kScaleTrack, 1), kScaleMs},
        ForgivenFile{"CutInsideTheLastNote",
                     cut(header(0, 1, 96) + track(scaleWith() + event(96, {0x80, 72, 0x40})), 2), kScaleMs},
        ForgivenFile{"LastTrackMissing", header(1, 3, 96) + kScaleTrack + Bytes{'M', 'T', 'r'}, kWithEndMs},
        ForgivenFile{"LastTrackWithoutAWholeEvent",
                     header(1, 2, 96) + kScaleTrack + Bytes{'M', 'T', 'r', 'k'} + be32(40) +
                         Bytes{0x00, 0x90},
                     kWithEndMs},
        ForgivenFile{"RmidCutShort", cut(rmid(header(0, 1, 96) + kScaleTrack), 1), kScaleMs}),
    [](const testing::TestParamInfo<ForgivenFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace media::smf
