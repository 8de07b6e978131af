#pragma once
// The cells of the title list grid, the one store of the play list: 3 columns
// by 51 rows of byte strings. Row 0 is the header row, column 0 the index
// column; slot n (1 to 50) is row n, its title in column 1, its path in
// column 2.

#include <array>
#include <stdexcept>
#include <string>

namespace playlist {

inline constexpr int kColumns = 3;
inline constexpr int kRows = 51;
inline constexpr int kSlots = 50;

inline constexpr int kIndexColumn = 0;
inline constexpr int kTitleColumn = 1;
inline constexpr int kPathColumn = 2;

inline constexpr const char* kTitleHeader = "曲名";
inline constexpr const char* kPathHeader = "ファイル名";

// A cell outside the grid: "ｸﾞﾘｯﾄﾞｲﾝﾃﾞｯｸｽ が範囲を超えています".
class GridIndexError : public std::out_of_range {
public:
    GridIndexError();
};

class TitleCells {
public:
    // Row kRows, one past the last slot, reads as the empty text, so that
    // "the slot after slot 50" is simply an empty one; anything further out
    // throws GridIndexError.
    const std::string& cell(int column, int row) const;
    // Throws GridIndexError outside columns 0-2, rows 0-50.
    void setCell(int column, int row, std::string text);

    // "曲名" and "ファイル名" into row 0; cell (0, 0) stays as it is.
    void writeHeaders();

    // A slot is filled when its path is not empty (a lone blank counts).
    bool filled(int slot) const;
    // Cell (0, slot) becomes the decimal slot number when the slot is filled,
    // else empty.
    void number(int slot);
    void numberAll();

private:
    std::array<std::array<std::string, kRows>, kColumns> cells_;
};

}  // namespace playlist
