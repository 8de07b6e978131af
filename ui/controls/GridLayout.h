#pragma once
// Where the cells of the title grid lie in its viewport: the fixed header
// row and index column stay put, the data rows scroll by whole rows and the
// data columns by pixels. Every cell is followed by a one-pixel grid line; a
// column of width zero or less is hidden, line and all.

#include "playlist/TitleCells.h"

#include <QPoint>
#include <QRect>

#include <array>

namespace ui {

struct GridCell {
    int column = -1;  // -1: outside the columns
    int row = -1;     // -1: outside the rows
    bool operator==(const GridCell&) const = default;
};

class GridLayout {
public:
    static constexpr int kRowHeight = 16;
    static constexpr int kLineWidth = 1;

    int columnWidth(int column) const { return widths_[column]; }
    void setColumnWidth(int column, int width) { widths_[column] = width; }
    bool columnShown(int column) const { return widths_[column] > 0; }

    // The first data row shown below the header row, and the horizontal
    // offset of the data columns in pixels.
    int topRow() const { return topRow_; }
    void setTopRow(int row) { topRow_ = row; }
    void setLeftOffset(int offset) { leftOffset_ = offset; }

    // Data rows wholly visible in a viewport `height` high; at least 1.
    static int visibleRows(int height);
    // Width of all columns with their lines.
    int totalWidth() const;

    // The cell's rectangle without its grid line; empty for a hidden column.
    QRect cellRect(int column, int row) const;
    GridCell cellAt(QPoint point) const;
    // The data row a row being moved would drop on at height `y`: the row
    // there, or the first or last row shown when `y` lies above or below them.
    int dropRowAt(int y, int viewportHeight) const;
    // The column whose right border lies within two pixels of `point` in the
    // header row, for sizing; -1 when none.
    int sizingColumnAt(QPoint point) const;

private:
    int columnLeft(int column) const;
    int rowTop(int row) const;

    std::array<int, playlist::kColumns> widths_{20, 362, 91};
    int topRow_ = 1;
    int leftOffset_ = 0;
};

}  // namespace ui
