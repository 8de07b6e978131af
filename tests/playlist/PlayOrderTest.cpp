// The list's play order: what plays when a track ends, with Repeat and
// without, and the nearest filled slot that Next and Previous go to, over
// lists with gaps, at both ends and with an empty current slot.

#include "playlist/PlayOrder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace playlist;

struct OrderCase {
    const char* name;
    std::vector<int> filled;  // the slots that hold a path
    int slot;                 // the track that ended, or the current one
    std::optional<int> next;  // after `slot` ends, without Repeat
    std::optional<int> nextWithRepeat;
    std::optional<int> nextFilled;      // Next: from slot + 1 upwards
    std::optional<int> previousFilled;  // Previous: from slot - 1 downwards
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

constexpr std::nullopt_t none = std::nullopt;

const OrderCase kCases[] = {
    {"NextSlotFilled", {1, 2, 3}, 2, 3, 3, 3, 1},
    {"GapEndsTheListWhereNextPassesIt", {1, 2, 4}, 2, none, 1, 4, 1},
    {"FirstSlotBeforeAGap", {1, 3}, 1, none, 1, 3, none},
    {"LastSlotOfTheList", {1, 50}, 50, none, 1, none, 1},
    {"SlotFiftyAfterFortyNine", {49, 50}, 49, 50, 50, 50, none},
    {"RepeatNeedsSlotOneFilled", {2, 3}, 3, none, none, none, 2},
    {"RepeatOnAOneTrackList", {1}, 1, none, 1, none, none},
    {"EmptyCurrentSlot", {3, 7}, 5, none, none, 7, 3},
    {"EmptyList", {}, 1, none, none, none, none},
};

class PlayOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PlayOrderTest, AnswersFromTheFilledSlots)
{
    const OrderCase& c = GetParam();
    TitleCells cells;
    for (int slot = 1; slot <= kSlots; ++slot)
        cells.setCell(kTitleColumn, slot, "title");  // titles never count
    for (const int slot : c.filled) cells.setCell(kPathColumn, slot, "/m/" + std::to_string(slot) + ".wav");

    EXPECT_EQ(nextSlotAfter(cells, c.slot, false), c.next);
    EXPECT_EQ(nextSlotAfter(cells, c.slot, true), c.nextWithRepeat);
    EXPECT_EQ(nearestFilledSlot(cells, c.slot + 1, +1), c.nextFilled);
    EXPECT_EQ(nearestFilledSlot(cells, c.slot - 1, -1), c.previousFilled);
}

INSTANTIATE_TEST_SUITE_P(Lists, PlayOrderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
