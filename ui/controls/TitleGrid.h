#pragma once
// The title list grid: 3 columns by 51 rows of byte-string cells, the header
// row and the index column fixed, editing in place, column sizing by
// dragging a header border and row moving by dragging an index cell. Cells
// keep their bytes exactly; only display decodes them (CellText.h), and a
// cell changes only when the program writes it or the user edits it. Plain
// text only. UI thread only.
//
// Events:
// - OnClick: a left press on a data cell (columns 1-2, rows 1-50), current
//   or not (not the second press of a double-click); a key that moves the
//   current cell; the program setting another row. Never for presses on the
//   header row or index column, row moves, column sizing or keys that leave
//   the current cell where it is.
// - OnSetEditText: after every change the user makes in the editor, and once
//   when the editor closes, also without a change. Filling the editor when
//   it opens raises nothing.
// - OnMouseUp: the release of any mouse button over the grid, after the
//   grid's own handling of it (a column resize, a row move).
//
// The editor opens on a press on the current cell, on F2 or Enter, or on a
// typed character or backspace (which goes into it), with the whole text
// selected. It closes on Enter, when the current cell moves (Up, Down and
// the page keys move it even while the editor is open), on any mouse press
// in the grid, and when the focus goes to another control of the window
// (a control that takes no focus, or a pop-up menu, leaves it open).
// Tab and Backtab close it and go on to the next or previous control.
// Escape leaves it open and undoes nothing. A right press gives the grid
// the focus and never moves the current cell.
//
// Assistive tools see the grid as a table (TitleGridAccessible.h): the
// current cell has the focus and its row is the selected one.
//
// A range of data cells can be selected from the current cell, by Shift with
// a move key or a press, or by dragging from a press on a data cell; the
// current cell stays where it is. Nothing in the program uses the range.

#include "playlist/TitleCells.h"
#include "ui/controls/CellText.h"
#include "ui/controls/ControlEvents.h"
#include "ui/controls/GridLayout.h"

#include <QAbstractScrollArea>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QTimer;

namespace ui {

class EditWindow;

// ACol and ARow are the edited cell; Value is the editor's text as bytes.
using SetEditTextEvent = std::function<void(QObject* Sender, int ACol, int ARow, const std::string& Value)>;

class TitleGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TitleGrid(QWidget* parent = nullptr);
    ~TitleGrid() override;

    // Cells by column and row; playlist::GridIndexError outside the grid.
    // A write raises nothing, also on the current cell (an open editor then
    // shows the new text).
    const std::string& cell(int column, int row) const { return cells_.cell(column, row); }
    void setCell(int column, int row, std::string text);
    const playlist::TitleCells& cells() const { return cells_; }
    void setCells(const playlist::TitleCells& cells);

    // The current cell; starts at column 1, row 1.
    int row() const { return current_.row; }
    int column() const { return current_.column; }
    // The selected range: columns as x, rows as y; the current cell alone
    // when nothing more is selected.
    QRect selection() const;
    // The same row: nothing. Another row 1-50: the current cell moves there
    // in the same column and into view, an open editor closes and OnClick is
    // raised once, its exception passed on. Any other row: GridIndexError
    // ("ｸﾞﾘｯﾄﾞｲﾝﾃﾞｯｸｽ が範囲を超えています"), nothing changes.
    void setRow(int row);

    // Widths in pixels; a column of width zero or less is hidden until it
    // gets a positive width, its cells kept.
    int columnWidth(int column) const { return layout_.columnWidth(column); }
    void setColumnWidth(int column, int width);

    // Where a cell lies in the grid's own coordinates; empty when not shown.
    QRect cellRect(int column, int row) const;
    // The text a cell shows: its decoded text as far as its column shows it
    // (VisibleText.h); empty in a hidden column.
    QString visibleText(int column, int row) const;
    bool editing() const { return editing_; }
    QLineEdit* editor();
    // The cell editor's name and description for assistive tools.
    void describeEditor(const QString& name, const QString& description);

    NotifyEvent OnClick;
    SetEditTextEvent OnSetEditText;
    MouseEvent OnMouseUp;
    // After a row move (before OnMouseUp of the release that made it).
    NotifyEvent OnRowMoved;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Text composed with an input method opens the editor like a typed
    // character and goes into it.
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // The focus mark on the current cell comes and goes with the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintCell(QPainter& painter, int column, int row);
    void paintDropMark(QPainter& painter);
    // Makes (column, row) current, alone in the selection, without raising
    // anything; false when it already was current.
    bool moveCurrent(GridCell to);
    // Moves the current cell as a key asks and raises OnClick when it moved;
    // with Shift, moves the selection's far corner instead.
    void moveByKey(int key, Qt::KeyboardModifiers modifiers);
    // The cell a navigation key leads to from `from`, or `from` itself.
    GridCell keyTarget(GridCell from, int key, Qt::KeyboardModifiers modifiers) const;
    void selectTo(GridCell corner);
    void pressOnCell(GridCell cell, Qt::KeyboardModifiers modifiers);
    void raiseClick();
    // Tells assistive tools, while one listens, that the current cell moved
    // from `from`: the rows' selection and, with the focus, the cell's.
    void announceCurrent(GridCell from);
    void announceFocus();
    // The focused cell loses the focus, to one of the window's widgets or not.
    void announceFocusLeft(bool withinWindow);
    void scrollIntoView();
    void updateScrollBars();

    void openEditor();
    void startEdit();
    void closeEditor();
    void placeEditor();
    void onEditorEdited(const QString& text);
    void onFocusChanged(QWidget* old, QWidget* now);

    // While a row is moved the view scrolls, at every movement and on a
    // timer, when the pointer lies beyond the rows shown, so a row can go to
    // any slot in one drag.
    void dragRow(QPoint at);
    void finishRowMove(QPoint at);
    void moveRow(int from, int to);

    playlist::TitleCells cells_;
    // What each cell shows, decoded once per write.
    std::array<std::array<QString, playlist::kRows>, playlist::kColumns> shown_;
    GridLayout layout_;
    GridCell current_{playlist::kTitleColumn, 1};
    // The cell that has the focus as assistive tools were told, or would
    // have been had one listened; none while no cell has it.
    std::optional<GridCell> focusTold_;
    // The selection's corner opposite the current cell.
    GridCell anchor_ = current_;

    QLineEdit* editor_ = nullptr;  // see editor()
    // The editor's whole text; editor_ holds a window of a long one.
    EditWindow* editorText_ = nullptr;
    // The cell being edited as read when the editor opened (or the program
    // wrote it since): an edit keeps the bytes of what it does not change.
    CellEdit edit_;
    QString editorName_;
    QString editorDescription_;
    bool editing_ = false;
    // Cut before the grid's own members go, so that the focus changes while
    // its widgets are destroyed never reach it.
    QMetaObject::Connection focusWatch_;

    // A drag under way: the column being sized, or the row being moved.
    int sizingColumn_ = -1;
    int sizingGrip_ = 0;
    bool selecting_ = false;
    int movingRow_ = -1;
    int dropRow_ = -1;
    QPoint rowDragPoint_;
    QTimer* rowDragScroll_ = nullptr;
};

}  // namespace ui
