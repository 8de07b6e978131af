/*
 * Feeds readSmf files it must refuse and checks that the SmfError it throws names the right
 * reason. The fixtures are put together from the builders in SmfBuilder.h. Since chunk() writes
 * the true length of its body, cases that need a false length spell out the chunk id and size by
 * hand. Faults inside a track follow a valid header, so that reading gets as far as the track.
 */
#include "media/smf/SmfReader.h"

#include "tests/media/smf/SmfBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace media::smf {
namespace {

using namespace test;

struct BadFile {
    const char* name;
    Bytes bytes;
    // Only a part of the message has to match. Where it includes a number, such as a track, a size
    // or a byte value, the reader must also have reported the right one.
    std::string expectedReason;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class SmfBadInput : public testing::TestWithParam<BadFile> {};

TEST_P(SmfBadInput, IsRefusedWithAReason)
{
    const BadFile& c = GetParam();
    try {
        readSmf(c.bytes, 44100);
        // Reached only if readSmf returns. An exception of another type is not caught below, and
        // GoogleTest reports it as a failure of the case.
        FAIL() << "accepted";
    } catch (const SmfError& error) {
        EXPECT_NE(std::string(error.what()).find(c.expectedReason), std::string::npos) << error.what();
    }
}

// Format 0, one track, 96 ticks per quarter: nothing here is at fault, so a refusal comes from
// what follows it.
const Bytes kHeader = header(0, 1, 96);
const Bytes kNote = event(0, {0x90, 0x3C, 0x64});

// Running-status program changes of two bytes each, `count` of them after a first full one.
Bytes manyEvents(size_t count)
{
    // This event carries the status byte that the two-byte ones rely on, so the result holds count
    // + 1 events: 1,000,001 for a count of 1,000,000, in 2,000,003 bytes.
    Bytes events = event(0, {0xC0, 0x05});
    for (size_t i = 0; i < count; ++i) events.insert(events.end(), {0x00, 0x05});
    return events;
}

// Tempo changes one tick apart, seven bytes each. After a track of manyEvents(1'000'000), a
// million of them bring the total to 2,000,001, one over the limit.
Bytes manyTempoChanges(size_t count)
{
    const Bytes one = tempo(1, 500000);
    Bytes events;
    events.reserve(count * one.size());
    for (size_t i = 0; i < count; ++i) events.insert(events.end(), one.begin(), one.end());
    return events;
}

// The high byte of an SMPTE division is a negative frame rate: 0xE9 is -23, which is no known
// rate, while 0xE7 is -25, a valid one, so that case fails on its zero ticks instead. In
// RunawayDeltaTime the first four bytes all have the top bit set, so the delta would need a fifth,
// and the format allows four. When every track is cut in its first event, the reason expected is
// the one for track 1.
INSTANTIATE_TEST_SUITE_P(
    Files, SmfBadInput,
    testing::Values(
        BadFile{"NotMidi", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
                "not a Standard MIDI File"},
        BadFile{"TruncatedHeader", Bytes{'M', 'T', 'h', 'd', 0, 0}, "ends inside its \"MThd\" header"},
        BadFile{"HeaderPastEnd", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0},
                "header claims 6 bytes but only 2"},
        BadFile{"ShortHeader", chunk("MThd", {0, 0, 0, 1}), "header is 4 bytes long"},
        BadFile{"Format3", header(3, 1, 96), "format 3"},
        BadFile{"NoTracks", header(1, 0, 96), "lists no tracks"},
        BadFile{"DivisionZero", header(0, 1, 0) + track(endOfTrack(0)), "division of 0 ticks per quarter"},
        BadFile{"UnknownSmpteRate", header(0, 1, 0xE90A) + track(endOfTrack(0)), "SMPTE rate of 23"},
        BadFile{"SmpteZeroTicks", header(0, 1, 0xE700) + track(endOfTrack(0)), "0 ticks per frame"},
        // A file cut short plays the tracks it holds; these hold none.
        BadFile{"NoTrackAfterHeader", header(1, 2, 96) + Bytes{'M', 'T', 'r'},
                "holds none of the 2 tracks its header claims"},
        BadFile{"UnknownChunkPastEnd", header(1, 2, 96) + Bytes{'J', 'U', 'N', 'K'} + be32(1000) + kNote,
                "holds none of the 2 tracks its header claims"},
        BadFile{"TrackOf4GiBCutInItsFirstEvent",
                kHeader + Bytes{'M', 'T', 'r', 'k'} + be32(0xFFFFFFFF) + Bytes{0x00, 0x90, 0x3C},
                "track 1 ends in the middle of an event"},
        BadFile{"EveryTrackCutInItsFirstEvent",
                header(1, 2, 96) + track(event(0, {0xFF, 0x01, 0x05, 'a'})) + track(Bytes{0x00, 0x90}),
                "track 1 has a meta event of 5 bytes but only 1 remain"},
        BadFile{"RunawayDeltaTime", kHeader + track(Bytes{0x81, 0x82, 0x83, 0x84, 0x05, 0x90, 0x3C, 0x64}),
                "track 1 has a runaway delta time"},
        BadFile{"SysexPastEnd", kHeader + track(event(0, {0xF0}) + vlq(1000) + Bytes{1, 2}),
                "track 1 has a sysex of 1000 bytes but only 2 remain"},
        BadFile{"MetaPastEnd", kHeader + track(event(0, {0xFF, 0x01, 0x10, 'a'})),
                "meta event of 16 bytes but only 1 remain"},
        BadFile{"DataByteFirst", kHeader + track(event(0, {0x3C, 0x64})),
                "data byte 0x3C where a status byte"},
        BadFile{"RunningStatusAfterSysexOnly",
                kHeader + track(event(0, {0xF0, 0x01, 0xF7}) + event(0, {0x3E, 0x64})),
                "data byte 0x3E where a status byte"},
        BadFile{"StatusWhereDataNeeded", kHeader + track(event(0, {0x90, 0x3C, 0x90})),
                "status byte 0x90 where a data"},
        BadFile{"StatusByteInSongPosition", kHeader + track(event(0, {0xF2, 0x00, 0x90})),
                "status byte 0x90 where a data"},
        BadFile{"TruncatedEvent", kHeader + track(event(0, {0x90, 0x3C})),
                "track 1 ends in the middle of an event"},
        BadFile{"TempoOfTwoBytes", kHeader + track(event(0, {0xFF, 0x51, 0x02, 0x07, 0xA1})),
                "tempo event of 2 bytes"},
        // One tick per quarter at 16.78 s per quarter, 0x0FFFFFFF ticks: about 142 years.
        BadFile{"LastsTooLong", header(0, 1, 1) + track(tempo(0, 0xFFFFFF) + endOfTrack(0x0FFFFFFF)),
                "lasts longer than 2147483647 ms"},
        // Spread over two tracks, so that the budget is the song's, not each track's.
        BadFile{"TooManyEvents",
                header(1, 2, 96) + track(manyEvents(1'000'000)) + track(manyEvents(1'000'000)),
                "track 2 brings the song to more than 2000000 events"},
        // Tempo changes take memory as events do: 9 million of them once took 1.2 GB.
        BadFile{"TooManyTempoChanges",
                header(1, 2, 96) + track(manyEvents(1'000'000)) + track(manyTempoChanges(1'000'000)),
                "track 2 brings the song to more than 2000000 events"},
        BadFile{"RmidWithoutData", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'R', 'M', 'I', 'D'},
                "no \"data\" chunk"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace media::smf
