#include "media/smf/SmfReader.h"

#include "tests/media/smf/SmfBuilder.h"

#include <gtest/gtest.h>

namespace media::smf {
namespace {

using namespace test;

constexpr int kRate = 44100;

Song read(const Bytes& bytes, int rate = kRate) { return readSmf(bytes, rate); }

TEST(SmfReader, TimesEventsPiecewiseAcrossTempoChanges)
{
    // 96 ticks per quarter. Ticks 0..192 at the default 500000 us per quarter:
    // 192 x 500000 / 96 = 1000000 us. Ticks 192..240 at 250000: 48 x 250000 / 96
    // = 125000 us, so tick 240 is at 1125000 us = frame floor(1.125 x 44100) =
    // 49612. Then 333333 us per quarter: tick 247 adds 7 x 333333 / 96 =
    // 24305.53125 us (1149305.53125 us, frame floor(50684.37...) = 50684); the
    // end at tick 1240 adds 1000 x 333333 / 96 = 3472218.75 us, 4597218.75 us in
    // all: 4597 ms, frame floor(202737.35) = 202737.
    const Bytes file = header(0, 1, 96) + track(event(0, {0x90, 0x3C, 0x64}) + tempo(192, 250000) +
                                                event(48, {0x80, 0x3C, 0x00}) + tempo(0, 333333) +
                                                event(7, {0xB0, 0x07, 0x50}) + endOfTrack(993));
    const Song song = read(file);
    ASSERT_EQ(song.events.size(), 3u);
    EXPECT_EQ(song.events[0].frame, 0);
    EXPECT_EQ(song.events[1].frame, 49612);
    EXPECT_EQ(song.events[2].frame, 50684);
    EXPECT_EQ(song.lengthMs, 4597u);
    EXPECT_EQ(song.endFrame, 202737);
    EXPECT_EQ(song.sampleRate, kRate);
}

struct SmpteCase {
    uint16_t division;
    uint32_t ticks;
    uint32_t expectedMs;
    int64_t expectedFrame;
};

class SmpteDivision : public testing::TestWithParam<SmpteCase> {};

TEST_P(SmpteDivision, TimesTicksByFrameRateAndIgnoresTempo)
{
    const SmpteCase c = GetParam();
    const Song song = read(header(0, 1, c.division) + track(tempo(0, 250000) + endOfTrack(c.ticks)));
    EXPECT_EQ(song.lengthMs, c.expectedMs);
    EXPECT_EQ(song.endFrame, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SmpteDivision,
    testing::Values(SmpteCase{0xE80A, 120, 500, 22050},      // 24 fps x 10: 240 ticks per second
                    SmpteCase{0xE728, 1500, 1500, 66150},    // 25 fps x 40: 1 ms per tick
                    SmpteCase{0xE364, 3000, 1001, 44144},    // 29.97 fps x 100: 3000 ticks = 1001000 us
                    SmpteCase{0xE250, 2400, 1000, 44100}));  // 30 fps x 80

TEST(SmfReader, RunningStatusRepeatsTheLastChannelStatus)
{
    const Bytes file = header(0, 1, 96) + track(event(0, {0x91, 0x3C, 0x64}) + event(0, {0x3E, 0x65}) +
                                                event(0, {0xC2, 0x05}) + event(10, {0x06}) + endOfTrack(0));
    const Song song = read(file);
    ASSERT_EQ(song.events.size(), 4u);
    EXPECT_EQ(song.events[1].status, 0x91);
    EXPECT_EQ(song.events[1].data1, 0x3E);
    EXPECT_EQ(song.events[1].data2, 0x65);
    EXPECT_EQ(song.events[3].status, 0xC2);
    EXPECT_EQ(song.events[3].data1, 0x06);
}

// The standard cancels running status at meta and sysex events, but files in
// the wild rely on it going on there, and a data byte there means nothing else.
TEST(SmfReader, RunningStatusGoesOnAcrossMetaAndSysexEvents)
{
    const Bytes file =
        header(0, 1, 96) +
        track(event(0, {0x91, 0x3C, 0x64}) + event(0, {0xFF, 0x01, 0x01, 'a'}) + event(0, {0x3E, 0x65}) +
              event(0, {0xF0, 0x01, 0xF7}) + event(0, {0x40, 0x66}) + event(0, {0xF7, 0x01, 0x00}) +
              event(0, {0x41, 0x67}) + tempo(0, 400000) + event(0, {0x43, 0x68}) + endOfTrack(0));
    const Song song = read(file);
    ASSERT_EQ(song.events.size(), 6u);  // five notes and the sysex
    const uint8_t keys[] = {0x3C, 0x3E, 0x40, 0x41, 0x43};
    size_t note = 0;
    for (const MidiEvent& event : song.events) {
        if (event.status == 0xF0) continue;
        ASSERT_LT(note, std::size(keys));
        EXPECT_EQ(event.status, 0x91);
        EXPECT_EQ(event.data1, keys[note]);
        EXPECT_EQ(event.data2, 0x64 + note);
        ++note;
    }
    EXPECT_EQ(note, std::size(keys));
}

TEST(SmfReader, Format2PlaysTracksInTurnEachWithItsOwnTempo)
{
    // Track 1: 96 ticks at 250000 us per quarter = 250 ms. Track 2 starts there at
    // the default tempo: its tick 96 is 250 + 500 ms, its end (tick 192) 1250 ms.
    const Bytes file = header(2, 2, 96) +
                       track(tempo(0, 250000) + event(0, {0x90, 0x3C, 0x64}) + endOfTrack(96)) +
                       track(event(0, {0x90, 0x40, 0x64}) + event(96, {0x80, 0x40, 0x00}) + endOfTrack(96));
    const Song song = read(file, 1000);
    ASSERT_EQ(song.events.size(), 3u);
    EXPECT_EQ(song.events[0].frame, 0);
    EXPECT_EQ(song.events[1].frame, 250);
    EXPECT_EQ(song.events[2].frame, 750);
    EXPECT_EQ(song.lengthMs, 1250u);
}

TEST(SmfReader, Format1MergesTracksKeepingTrackOrderAtEqualTimesAndSharesTempo)
{
    // The tempo sits in track 2 and times track 1 too: tick 96 is at 250 ms.
    const Bytes file = header(1, 2, 96) +
                       track(event(0, {0x90, 0x01, 0x01}) + event(96, {0x90, 0x03, 0x01}) + endOfTrack(0)) +
                       track(tempo(0, 250000) + event(0, {0x90, 0x02, 0x01}) + event(96, {0x90, 0x04, 0x01}) +
                             endOfTrack(96));
    const Song song = read(file, 1000);
    ASSERT_EQ(song.events.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(song.events[i].data1, i + 1) << "event " << i;
    EXPECT_EQ(song.events[2].frame, 250);
    EXPECT_EQ(song.lengthMs, 500u);
}

TEST(SmfReader, StoresSysexWithoutF0AndSkipsEscapePackets)
{
    const Bytes file = header(0, 1, 96) + track(event(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}) +
                                                event(0, {0xF7, 0x02, 0xF8, 0xFA}) + endOfTrack(0));
    const Song song = read(file);
    ASSERT_EQ(song.events.size(), 1u);
    EXPECT_EQ(song.events[0].status, 0xF0);
    EXPECT_EQ(song.events[0].sysexOffset, 0u);
    ASSERT_EQ(song.events[0].sysexLength, 5u);
    EXPECT_EQ(song.sysexData, (Bytes{0x7E, 0x7F, 0x09, 0x01, 0xF7}));
}

TEST(SmfReader, SkipsUnknownChunksAndLongerHeadersAndEndsAtLastEventWithoutEndOfTrack)
{
    // A 7-byte header, an unknown chunk before the track, a track without
    // end-of-track (ends at its last event, tick 96 = 500 ms), trailing bytes.
    const Bytes longHeader = chunk("MThd", {0x00, 0x00, 0x00, 0x01, 0x00, 0x60, 0xAA});
    const Bytes file = longHeader + chunk("XFIH", {1, 2, 3}) +
                       track(event(0, {0x90, 0x3C, 0x64}) + event(96, {0x80, 0x3C, 0x00})) +
                       Bytes{0xDE, 0xAD};
    const Song song = read(file, 1000);
    ASSERT_EQ(song.events.size(), 2u);
    EXPECT_EQ(song.lengthMs, 500u);
    EXPECT_EQ(song.endFrame, 500);
}

TEST(SmfReader, ReadsTheDataChunkOfAnRmidFile)
{
    const Bytes smf = header(0, 1, 96) + track(event(0, {0x90, 0x3C, 0x64}) + endOfTrack(96));
    const Song song = read(rmid(smf), 1000);
    ASSERT_EQ(song.events.size(), 1u);
    EXPECT_EQ(song.lengthMs, 500u);
}

TEST(SmfReader, RecognisesMidiFilesByTheirFirstBytes)
{
    const Bytes smf = header(0, 1, 96);
    EXPECT_TRUE(looksLikeMidiFile(smf));
    EXPECT_TRUE(looksLikeMidiFile(rmid(smf)));
    EXPECT_FALSE(looksLikeMidiFile(Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}));
    EXPECT_FALSE(looksLikeMidiFile(Bytes{'M', 'T', 'h'}));
}

}  // namespace
}  // namespace media::smf
