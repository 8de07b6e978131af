/*
 * Presents the title grid to assistive tools as a table whose cells are objects made on first
 * request and kept until the table goes. Two numberings meet here: children count every grid cell,
 * header row and index column included, while the table interface counts data cells only, from
 * zero. Requests in either numbering end in cell(), which returns the same object for the same
 * cell each time. The cells store no text or state; they ask the grid at each call, so moves,
 * edits and scrolling need no update here.
 */
#include "ui/controls/TitleGridAccessible.h"

#include "ui/controls/TitleGrid.h"

#include <QLineEdit>

namespace ui {

namespace {

using playlist::kColumns;
using playlist::kIndexColumn;
using playlist::kPathColumn;
using playlist::kRows;
using playlist::kSlots;
using playlist::kTitleColumn;

// One cell of the grid: a data cell, a column header (the header row) or a
// row header (the index column), reading the text the grid shows in it.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(const TitleGridAccessible* table, int column, int row)
        : table_(table),
          column_(column),
          row_(row)
    {
    }

    bool isValid() const override { return table_->isValid(); }
    // A cell has no QObject behind it, so QAccessible can find it only by the id that cell()
    // registers.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return const_cast<TitleGridAccessible*>(table_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Header cells do not offer this interface: their table indexes would be negative, as the
        // index column gives 0 - 1 = -1.
        return type == QAccessible::TableCellInterface && isDataCell()
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        // The name is the text as displayed, so a cell in a hidden column has an empty name.
        return t == QAccessible::Name ? grid()->visibleText(column_, row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        // cellRect() is in the grid's own coordinates, not the viewport's, so the grid does the
        // mapping to the screen.
        const QRect inGrid = grid()->cellRect(column_, row_);
        return inGrid.isEmpty() ? QRect() : QRect(grid()->mapToGlobal(inGrid.topLeft()), inGrid.size());
    }

    QAccessible::Role role() const override
    {
        // The row is tested first, which makes the corner cell a column header.
        if (row_ == 0) return QAccessible::ColumnHeader;
        if (column_ == kIndexColumn) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QRect inGrid = grid()->cellRect(column_, row_);
        s.invisible = grid()->columnWidth(column_) <= 0;
        // An empty rectangle intersects nothing, so a cell in a hidden column is reported
        // offscreen as well as invisible.
        s.offscreen = !inGrid.intersects(grid()->viewport()->geometry());
        if (!isDataCell()) return s;
        s.focusable = true;
        s.selectable = true;
        s.selected = isSelected();
        // Comparing pointers works because cell() hands out one object per cell. While the editor
        // is open, focusChild() is the editor's interface and no cell is focused.
        s.focused = table_->focusChild() == this;
        return s;
    }

    // Table cell interface, in the table's coordinates.
    bool isSelected() const override { return row_ == grid()->row(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {table_->cell(column_, 0)}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return {table_->cell(kIndexColumn, row_)};
    }
    int columnIndex() const override { return column_ - kTitleColumn; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool isDataCell() const { return row_ >= 1 && column_ >= kTitleColumn; }
    TitleGrid* grid() const { return table_->grid(); }

    const TitleGridAccessible* table_;
    int column_;
    int row_;
};

// Takes table coordinates, row first, without the headers; callers test with it before adding the
// offsets to grid coordinates.
bool isTableCell(int row, int column)
{
    return row >= 0 && row < kSlots && column >= 0 && column < kColumns - 1;
}

}  // namespace

// Row by row: column 2, row 5 gives 5 * 3 + 2 = 17, and child() turns 17 back into 17 % 3 = 2 and
// 17 / 3 = 5.
int accessibleChildIndex(int column, int row) { return row * kColumns + column; }

TitleGridAccessible::TitleGridAccessible(TitleGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

TitleGridAccessible::~TitleGridAccessible()
{
    // The cells point back to this table, so they must go with it. An id of zero marks a cell that
    // was never requested.
    for (QAccessible::Id id : cellIds_) {
        if (id) QAccessible::deleteAccessibleInterface(id);
    }
}

TitleGrid* TitleGridAccessible::grid() const { return static_cast<TitleGrid*>(widget()); }

void* TitleGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Takes grid coordinates, column first, and does not check them; callers must stay within the
// grid.
QAccessibleInterface* TitleGridAccessible::cell(int column, int row) const
{
    QAccessible::Id& id = cellIds_[accessibleChildIndex(column, row)];
    if (!id) id = QAccessible::registerAccessibleInterface(new CellAccessible(this, column, row));
    return QAccessible::accessibleInterface(id);
}

int TitleGridAccessible::childCount() const { return kColumns * kRows; }

QAccessibleInterface* TitleGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return cell(index % kColumns, index / kColumns);
}

int TitleGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Looks only at cells already made and creates none; a foreign interface, such as the
    // editor's, gives -1.
    for (int index = 0; index < childCount(); ++index) {
        const QAccessible::Id id = cellIds_[index];
        if (id && QAccessible::accessibleInterface(id) == child) return index;
    }
    return -1;
}

QAccessibleInterface* TitleGridAccessible::childAt(int x, int y) const
{
    const QPoint inGrid = grid()->mapFromGlobal(QPoint(x, y));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (grid()->cellRect(column, row).contains(inGrid)) return cell(column, row);
        }
    }
    return nullptr;
}

QAccessibleInterface* TitleGridAccessible::focusChild() const
{
    // Asked before the grid's own focus, because an open editor is a widget of its own and takes
    // the focus from the grid.
    if (grid()->editing()) return QAccessible::queryAccessibleInterface(grid()->editor());
    if (!grid()->hasFocus()) return nullptr;
    return cell(grid()->column(), grid()->row());
}

QAccessibleInterface* TitleGridAccessible::cellAt(int row, int column) const
{
    // Table cell (0, 0) is grid column 1, row 1.
    return isTableCell(row, column) ? cell(column + kTitleColumn, row + 1) : nullptr;
}

// One row is always selected, so the count equals the columns and must match the list from
// selectedCells().
int TitleGridAccessible::selectedCellCount() const { return columnCount(); }

QList<QAccessibleInterface*> TitleGridAccessible::selectedCells() const
{
    return {cell(kTitleColumn, grid()->row()), cell(kPathColumn, grid()->row())};
}

QString TitleGridAccessible::columnDescription(int column) const
{
    return isTableCell(0, column) ? grid()->visibleText(column + kTitleColumn, 0) : QString();
}

QString TitleGridAccessible::rowDescription(int row) const
{
    return isTableCell(row, 0) ? grid()->visibleText(kIndexColumn, row + 1) : QString();
}

int TitleGridAccessible::columnCount() const { return kColumns - 1; }

int TitleGridAccessible::rowCount() const { return kSlots; }

QList<int> TitleGridAccessible::selectedRows() const { return {grid()->row() - 1}; }

bool TitleGridAccessible::isRowSelected(int row) const { return row == grid()->row() - 1; }

}  // namespace ui
