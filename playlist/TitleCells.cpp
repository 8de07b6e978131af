/*
 * Holds the grid's text and guards its bounds. cell and setCell check their indexes, and the other
 * methods go through them, except writeHeaders, whose indexes are constants. Setting a path does
 * not update the index column, so number or numberAll has to run afterwards.
 */
#include "playlist/TitleCells.h"

namespace playlist {

GridIndexError::GridIndexError() : std::out_of_range("ｸﾞﾘｯﾄﾞｲﾝﾃﾞｯｸｽ が範囲を超えています") {}

namespace {

bool inGrid(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }

}  // namespace

const std::string& TitleCells::cell(int column, int row) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    if (row == kRows && column >= 0 && column < kColumns) return empty;
    if (!inGrid(column, row)) throw GridIndexError();
    return cells_[column][row];
}

void TitleCells::setCell(int column, int row, std::string text)
{
    if (!inGrid(column, row)) throw GridIndexError();
    cells_[column][row] = std::move(text);
}

void TitleCells::writeHeaders()
{
    cells_[kTitleColumn][0] = kTitleHeader;
    cells_[kPathColumn][0] = kPathHeader;
}

bool TitleCells::filled(int slot) const { return !cell(kPathColumn, slot).empty(); }

void TitleCells::number(int slot)
{
    setCell(kIndexColumn, slot, filled(slot) ? std::to_string(slot) : std::string());
}

void TitleCells::numberAll()
{
    for (int slot = 1; slot <= kSlots; ++slot) number(slot);
}

}  // namespace playlist
