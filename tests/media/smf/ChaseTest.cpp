/*
 * Checks which earlier events chaseEvents picks when playback jumps into a song. Each case holds a
 * list of events, a seek frame and the indices expected back; one test body puts the events in a
 * Song and compares the whole result. A missing, extra or reordered index therefore fails, and
 * every expected list is in ascending order.
 */
#include "media/smf/Song.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace media::smf {
namespace {

MidiEvent at(int64_t frame, uint8_t status, uint8_t data1 = 0, uint8_t data2 = 0)
{
    MidiEvent event;
    event.frame = frame;
    event.status = status;
    event.data1 = data1;
    event.data2 = data2;
    return event;
}

struct ChaseCase {
    const char* name;
    std::vector<MidiEvent> events;
    // Exclusive: with a seek to 10, the controller event at frame 5 is expected and the one at
    // frame 10 is not.
    int64_t seekFrame;
    // Positions in `events`, not frame numbers.
    std::vector<size_t> expected;
};

void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.name; }

class Chase : public testing::TestWithParam<ChaseCase> {};

TEST_P(Chase, ReplaysTheStateBeforeTheSeekPoint)
{
    const ChaseCase& c = GetParam();
    Song song;
    song.events = c.events;
    EXPECT_EQ(chaseEvents(song, c.seekFrame), c.expected);
}

// In LastValuePerChannelAndController, index 0 drops out because index 3 sets controller 7 again
// on the same channel, while index 2 stays because it is on channel 1. A reset (controller 121)
// splits that history for its own channel only: index 0 is kept before it although index 3 sets
// the same controller later, but channel 1's index 1 still gives way to index 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Chase,
    testing::Values(
        ChaseCase{"NotesNeverAndOnlyEventsBeforeTheFrame",
                  {at(0, 0x90, 60, 100), at(5, 0x80, 60), at(5, 0xB0, 7, 100), at(10, 0xB0, 7, 90)},
                  10,
                  {2}},
        ChaseCase{"LastValuePerChannelAndController",
                  {at(0, 0xB0, 7, 1), at(1, 0xB0, 10, 2), at(2, 0xB1, 7, 3), at(3, 0xB0, 7, 4),
                   at(4, 0xB0, 64, 127), at(5, 0xB0, 64, 0)},
                  6,
                  {1, 2, 3, 5}},
        ChaseCase{"LastPitchBendAndPressurePerChannelAndKey",
                  {at(0, 0xE0, 0, 64), at(0, 0xE1, 0, 10), at(1, 0xE0, 0, 80), at(1, 0xD0, 20),
                   at(2, 0xD0, 30), at(2, 0xA0, 60, 5), at(3, 0xA0, 62, 6), at(4, 0xA0, 60, 7)},
                  5,
                  {1, 2, 4, 6, 7}},
        ChaseCase{"ProgramBankAndParameterMessagesKeptInOrder",
                  {at(0, 0xB0, 0, 1), at(0, 0xB0, 32, 0), at(0, 0xC0, 5), at(1, 0xB0, 101, 0),
                   at(1, 0xB0, 100, 0), at(1, 0xB0, 6, 12), at(1, 0xB0, 38, 0), at(2, 0xB0, 101, 0),
                   at(2, 0xB0, 100, 1), at(2, 0xB0, 6, 64), at(3, 0xB0, 0, 2), at(3, 0xC0, 7)},
                  4,
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        ChaseCase{"ResetAllControllersKeepsEarlierValuesOfItsChannelBeforeIt",
                  {at(0, 0xB0, 1, 64), at(0, 0xB1, 1, 64), at(1, 0xB0, 121, 0), at(2, 0xB0, 1, 10),
                   at(2, 0xB1, 1, 10)},
                  3,
                  {0, 2, 3, 4}},
        ChaseCase{
            "SysexKeptAndKeepsEarlierValuesBeforeIt",
            {at(0, 0xE0, 0, 80), at(0, 0xE3, 0, 80), at(1, 0xF0), at(2, 0xE0, 0, 64), at(2, 0xB0, 120, 0)},
            3,
            {0, 1, 2, 3, 4}},
        ChaseCase{"NothingBeforeTheStart", {at(0, 0xB0, 7, 100)}, 0, {}}),
    [](const testing::TestParamInfo<ChaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace media::smf
