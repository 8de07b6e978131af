// The grid's cells, the filled slot and the numbering rule.

#include "playlist/TitleCells.h"

#include <gtest/gtest.h>

namespace {

using namespace playlist;

// Checks a grid of text cells addressed by column and row, with headers in row 0 and slots in rows
// 1 to 50. The tests share no state: each builds its own grid, writes through the cell setter and
// compares what the reads give back.
TEST(TitleCells, RowAfterTheLastSlotReadsEmptyAndRefusesWrites)
{
    TitleCells cells;
    cells.setCell(kPathColumn, 50, "last.wav");
    EXPECT_EQ(cells.cell(kPathColumn, 51), "");
    EXPECT_FALSE(cells.filled(51));
    EXPECT_THROW(cells.setCell(kPathColumn, 51, "x"), GridIndexError);
    EXPECT_THROW(cells.number(51), GridIndexError);
    // Row 51 can be read but not written; from row 52 on, even a read throws.
    EXPECT_THROW(cells.cell(kPathColumn, 52), GridIndexError);
    EXPECT_THROW(cells.cell(3, 1), GridIndexError);
    EXPECT_THROW(cells.setCell(-1, 1, "x"), GridIndexError);
    try {
        cells.setCell(0, -1, "x");
    } catch (const GridIndexError& error) {
        EXPECT_STREQ(error.what(), "ｸﾞﾘｯﾄﾞｲﾝﾃﾞｯｸｽ が範囲を超えています");
    }
}

TEST(TitleCells, NumberingFollowsThePathOnly)
{
    TitleCells cells;
    cells.setCell(kPathColumn, 1, "a.wav");
    cells.setCell(kTitleColumn, 2, "title, no path");
    cells.setCell(kPathColumn, 3, " ");   // a lone blank is content
    cells.setCell(kIndexColumn, 4, "4");  // stale number of an emptied slot
    cells.setCell(kPathColumn, 50, "z.mid");
    cells.numberAll();
    EXPECT_EQ(cells.cell(kIndexColumn, 1), "1");
    EXPECT_EQ(cells.cell(kIndexColumn, 2), "");
    EXPECT_EQ(cells.cell(kIndexColumn, 3), "3");
    EXPECT_EQ(cells.cell(kIndexColumn, 4), "");
    EXPECT_EQ(cells.cell(kIndexColumn, 50), "50");
    // Row 0 is the header row, so numbering must not put a 0 there.
    EXPECT_EQ(cells.cell(kIndexColumn, 0), "");
}

TEST(TitleCells, HeadersLeaveTheCornerAlone)
{
    TitleCells cells;
    // With text already in the corner, clearing it would show as well as overwriting it.
    cells.setCell(0, 0, "corner");
    cells.writeHeaders();
    EXPECT_EQ(cells.cell(0, 0), "corner");
    EXPECT_EQ(cells.cell(kTitleColumn, 0), "曲名");
    EXPECT_EQ(cells.cell(kPathColumn, 0), "ファイル名");
}

}  // namespace
