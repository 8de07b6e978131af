/*
 * Turns cells into pixels and pixels back into cells, from the column widths, topRow_ and
 * leftOffset_. Row 0 and the index column stay in place while the data rows and the other columns
 * scroll past them. Hit tests use the same column positions and row pitch as cellRect.
 */
#include "ui/controls/GridLayout.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int kRowPitch = GridLayout::kRowHeight + GridLayout::kLineWidth;
constexpr int kSizingReach = 2;

}  // namespace

// One pitch goes to the header: at a pitch of 20, a height of 110 gives 4 whole rows.
int GridLayout::visibleRows(int height) { return std::max(1, (height - kRowPitch) / kRowPitch); }

int GridLayout::totalWidth() const
{
    int width = 0;
    for (int column = 0; column < playlist::kColumns; ++column) {
        if (columnShown(column)) width += widths_[column] + kLineWidth;
    }
    return width;
}

int GridLayout::columnLeft(int column) const
{
    int left = 0;
    for (int before = 0; before < column; ++before) {
        if (columnShown(before)) left += widths_[before] + kLineWidth;
    }
    return column == playlist::kIndexColumn ? left : left - leftOffset_;
}

int GridLayout::rowTop(int row) const
{
    if (row == 0) return 0;
    return kRowPitch + (row - topRow_) * kRowPitch;
}

QRect GridLayout::cellRect(int column, int row) const
{
    if (!columnShown(column) || (row != 0 && row < topRow_)) return {};
    return {columnLeft(column), rowTop(row), widths_[column], kRowHeight};
}

GridCell GridLayout::cellAt(QPoint point) const
{
    GridCell cell;
    const int indexRight = columnShown(0) ? widths_[0] + kLineWidth : 0;
    for (int column = 0; column < playlist::kColumns; ++column) {
        if (!columnShown(column)) continue;
        const int left = columnLeft(column);
        // Scrolled data columns do not show under the index column.
        if (column != 0 && point.x() < indexRight) continue;
        // The line to the right of a cell counts as part of it, so a point between two columns
        // still hits one.
        if (point.x() >= left && point.x() < left + widths_[column] + kLineWidth) cell.column = column;
    }
    if (point.y() >= 0 && point.y() < kRowPitch) {
        cell.row = 0;
    } else if (point.y() >= kRowPitch) {
        const int row = topRow_ + (point.y() - kRowPitch) / kRowPitch;
        if (row <= playlist::kSlots) cell.row = row;
    }
    return cell;
}

int GridLayout::dropRowAt(int y, int viewportHeight) const
{
    // The - 1 leaves out a row that would start exactly at the bottom edge: at a pitch of 20,
    // height 100 ends at topRow_ + 3, height 101 at topRow_ + 4.
    const int lastShown =
        std::min(playlist::kSlots, topRow_ + std::max(0, viewportHeight - kRowPitch - 1) / kRowPitch);
    const int under = y < kRowPitch ? topRow_ : topRow_ + (y - kRowPitch) / kRowPitch;
    return std::clamp(under, topRow_, lastShown);
}

int GridLayout::sizingColumnAt(QPoint point) const
{
    if (point.y() < 0 || point.y() >= kRowPitch) return -1;
    int found = -1;
    for (int column = 0; column < playlist::kColumns; ++column) {
        if (!columnShown(column)) continue;
        const int border = columnLeft(column) + widths_[column];
        // Where two borders are within reach, the column with the higher number wins.
        if (point.x() >= border - kSizingReach && point.x() <= border + kSizingReach) found = column;
    }
    return found;
}

}  // namespace ui
