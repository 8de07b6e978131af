#pragma once
// The title grid as assistive tools see it: a table of the 50 data rows and
// the title and file-name columns, the header row's cells as the column
// headers and the index column's as the row headers, each cell reading the
// text the grid shows in it. Made only when a tool asks for the grid's
// interface (a factory installed with QAccessible::installFactory). UI
// thread only.

#include "playlist/TitleCells.h"

#include <QAccessibleWidget>

#include <array>

namespace ui {

class TitleGrid;

// The table's children are all the grid's cells, header row and index column
// included, row by row: the child index of (column, row) in the grid's own
// coordinates.
int accessibleChildIndex(int column, int row);

class TitleGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TitleGridAccessible(TitleGrid* grid);
    ~TitleGridAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;

    // Children: the cells; the focus child: the open editor, else the
    // current cell while the grid has the focus.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Table coordinates: row 0 is slot 1, column 0 the title column.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 1; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    // The selection is the current row, which only the user moves.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells never change place: nothing is cached that a change would
    // make stale.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    TitleGrid* grid() const;
    // The cell's interface, made and registered on first use and kept
    // until the table's goes.
    QAccessibleInterface* cell(int column, int row) const;

private:
    mutable std::array<QAccessible::Id, playlist::kColumns * playlist::kRows> cellIds_{};
};

}  // namespace ui
