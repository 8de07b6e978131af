#include "ui/controls/TitleGrid.h"

#include "ui/controls/CellText.h"
#include "ui/controls/EditWindow.h"
#include "ui/controls/TitleGridAccessible.h"
#include "ui/controls/VisibleText.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace ui {

namespace {

using playlist::kColumns;
using playlist::kIndexColumn;
using playlist::kPathColumn;
using playlist::kRows;
using playlist::kSlots;
using playlist::kTitleColumn;

// The lines between data cells: they must show on the cells' white.
const QColor kDataCellLine{0xC0, 0xC0, 0xC0};
// Where a cell's text starts inside the cell.
constexpr int kTextInset = 2;
// How often a row drag held beyond the rows shown scrolls by one row.
constexpr int kRowDragScrollMs = 60;

bool isDataCell(GridCell cell)
{
    return cell.column >= kTitleColumn && cell.column <= kPathColumn && cell.row >= 1 && cell.row <= kSlots;
}

// An event about one of the grid's cells for assistive tools.
void tellAboutCell(TitleGrid* grid, QAccessible::Event type, GridCell cell)
{
    QAccessibleEvent event(grid, type);
    event.setChild(accessibleChildIndex(cell.column, cell.row));
    QAccessible::updateAccessibility(&event);
}

bool startsEditing(const QKeyEvent& key)
{
    // Tested ahead of the text, since Backspace yields a control character that isPrint() would
    // reject.
    if (key.key() == Qt::Key_Backspace) return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

TitleGrid::TitleGrid(QWidget* parent) : QAbstractScrollArea(parent), rowDragScroll_(new QTimer(this))
{
    rowDragScroll_->setInterval(kRowDragScrollMs);
    // A pointer held still beyond the rows sends no move events, so the timer repeats the last
    // one.
    connect(rowDragScroll_, &QTimer::timeout, this, [this] { dragRow(rowDragPoint_); });
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, &TitleGrid::onFocusChanged);
    updateScrollBars();
}

// Qt cuts connections only in QObject's destructor, after this class's members are gone; a focus
// change while the widget is torn down could otherwise still reach onFocusChanged.
TitleGrid::~TitleGrid() { disconnect(focusWatch_); }

// Made on first use: a line edit lays out its text, and so loads its font,
// as soon as it exists, which need not delay the window's first showing.
QLineEdit* TitleGrid::editor()
{
    if (editor_) return editor_;
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    // Cells have any length; the editor's default limit would cut long ones.
    editor_->setMaxLength(std::numeric_limits<int>::max());
    // Files dragged over an open editor go to the window, which fills slots
    // with them, rather than into the cell's text.
    editor_->setAcceptDrops(false);
    editor_->setAccessibleName(editorName_);
    editor_->setAccessibleDescription(editorDescription_);
    editor_->hide();
    editor_->installEventFilter(this);
    editorText_ = new EditWindow(*editor_);
    connect(editorText_, &EditWindow::textEdited, this, &TitleGrid::onEditorEdited);
    return editor_;
}

void TitleGrid::describeEditor(const QString& name, const QString& description)
{
    editorName_ = name;
    editorDescription_ = description;
    // Before the first edit there is no editor; editor() applies the stored texts when it makes
    // one.
    if (!editor_) return;
    editor_->setAccessibleName(name);
    editor_->setAccessibleDescription(description);
}

// --- cells ---------------------------------------------------------------

void TitleGrid::setCell(int column, int row, std::string text)
{
    cells_.setCell(column, row, std::move(text));
    shown_[column][row] = displayText(cells_.cell(column, row));
    if (editing_ && current_ == GridCell{column, row}) startEdit();
    viewport()->update();
    if (QAccessible::isActive() && isDataCell({column, row})) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(row - 1);
        event.setLastRow(row - 1);
        event.setFirstColumn(column - kTitleColumn);
        event.setLastColumn(column - kTitleColumn);
        QAccessible::updateAccessibility(&event);
    }
}

void TitleGrid::setCells(const playlist::TitleCells& cells)
{
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) setCell(column, row, cells.cell(column, row));
    }
}

void TitleGrid::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= kColumns) throw playlist::GridIndexError();
    layout_.setColumnWidth(column, width);
    // The current column may just have been hidden, leaving the editor no rectangle.
    if (editing_ && !layout_.columnShown(current_.column)) closeEditor();
    updateScrollBars();
    // Widths can shift the cell without moving a scroll bar, in which case scrollContentsBy does
    // not run.
    placeEditor();
    viewport()->update();
}

QRect TitleGrid::cellRect(int column, int row) const
{
    const QRect inViewport = layout_.cellRect(column, row);
    return inViewport.isEmpty() ? QRect() : inViewport.translated(viewport()->pos());
}

QString TitleGrid::visibleText(int column, int row) const
{
    if (!layout_.columnShown(column)) return {};
    const int width = layout_.columnWidth(column) - kTextInset;
    return visiblePrefix(shown_[column][row], fontMetrics(), width, Qt::TextSingleLine);
}

// --- current cell --------------------------------------------------------

void TitleGrid::setRow(int row)
{
    if (row < 1 || row > kSlots) throw playlist::GridIndexError();
    // Raises OnClick as a user's move does, but only when the row really changes.
    if (moveCurrent({current_.column, row})) raiseClick();
}

bool TitleGrid::moveCurrent(GridCell to)
{
    if (anchor_ != current_) selectTo(current_);
    if (to == current_) return false;
    // Must precede the change of current_: the closing report reads the cell it names from there.
    closeEditor();
    const GridCell from = current_;
    current_ = to;
    anchor_ = to;
    scrollIntoView();
    viewport()->update();
    announceCurrent(from);
    return true;
}

void TitleGrid::moveByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier && !editing_) {
        // Shift moves only the anchor: from row 5, two presses of Down put anchor_ at row 7 while
        // current_ stays at 5 and no click is raised. With the editor open Shift is disregarded.
        selectTo(keyTarget(anchor_, key, modifiers));
        return;
    }
    if (moveCurrent(keyTarget(current_, key, modifiers))) raiseClick();
}

void TitleGrid::selectTo(GridCell corner)
{
    anchor_ = corner;
    viewport()->update();
}

QRect TitleGrid::selection() const
{
    return QRect(QPoint(current_.column, current_.row), QPoint(anchor_.column, anchor_.row)).normalized();
}

void TitleGrid::raiseClick()
{
    if (OnClick) OnClick(this);
}

void TitleGrid::announceCurrent(GridCell from)
{
    if (QAccessible::isActive() && from.row != current_.row) {
        for (int column = kTitleColumn; column <= kPathColumn; ++column) {
            tellAboutCell(this, QAccessible::SelectionRemove, {column, from.row});
            tellAboutCell(this, QAccessible::SelectionAdd, {column, current_.row});
        }
    }
    announceFocus();
}

// The focused cell is kept also while no tool listens: the bridge to the
// desktop's tools may start listening only after the first cell took the focus.
void TitleGrid::announceFocus()
{
    const bool cellFocused = hasFocus() && !editing_;
    if (focusTold_ && (!cellFocused || *focusTold_ != current_)) announceFocusLeft(true);
    if (!cellFocused) return;
    focusTold_ = current_;
    if (QAccessible::isActive()) tellAboutCell(this, QAccessible::Focus, current_);
}

// Qt's AT-SPI bridge tells a focus-lost only to the object it last told
// focused, and knows none when no tool listened as the cell took the focus (a
// screen reader started later); a change of the focused state itself it does
// not pass on. So the cell that loses the focus within the window is told
// focused once more just before the new focus is told, which then takes it
// away from the cell; a tool that caches states would keep it focused.
void TitleGrid::announceFocusLeft(bool withinWindow)
{
    const std::optional<GridCell> left = std::exchange(focusTold_, std::nullopt);
    if (left && withinWindow && QAccessible::isActive()) tellAboutCell(this, QAccessible::Focus, *left);
}

GridCell TitleGrid::keyTarget(GridCell from, int key, Qt::KeyboardModifiers modifiers) const
{
    const int lastColumn = layout_.columnShown(kPathColumn) ? kPathColumn : kTitleColumn;
    const int page = GridLayout::visibleRows(viewport()->height());
    const bool control = modifiers & Qt::ControlModifier;
    GridCell to = from;
    switch (key) {
    case Qt::Key_Up: to.row -= 1; break;
    case Qt::Key_Down: to.row += 1; break;
    case Qt::Key_Left: to.column -= 1; break;
    case Qt::Key_Right: to.column += 1; break;
    case Qt::Key_PageUp: to.row -= page; break;
    case Qt::Key_PageDown: to.row += page; break;
    case Qt::Key_Home:
        to.column = kTitleColumn;
        if (control) to.row = 1;
        break;
    case Qt::Key_End:
        to.column = lastColumn;
        if (control) to.row = kSlots;
        break;
    default: break;
    }
    to.row = std::clamp(to.row, 1, kSlots);
    // The upper bound takes in from.column, so Up or Down from a path cell whose column was hidden
    // does not shift it to the title column.
    to.column = std::clamp(to.column, kTitleColumn, std::max(lastColumn, from.column));
    return to;
}

void TitleGrid::scrollIntoView()
{
    const int visible = GridLayout::visibleRows(viewport()->height());
    int top = layout_.topRow();
    if (current_.row < top) top = current_.row;
    // With 10 rows visible and row 1 on top, going to row 15 gives 15 - 10 + 1 = 6, so rows 6 to
    // 15 show.
    if (current_.row >= top + visible) top = current_.row - visible + 1;
    // The bar counts from 0 and rows from 1. Setting it runs scrollContentsBy at once, which
    // brings layout_ up to date.
    verticalScrollBar()->setValue(top - 1);

    const QRect cell = layout_.cellRect(current_.column, 0);
    const int indexRight = layout_.columnShown(0) ? layout_.columnWidth(0) + GridLayout::kLineWidth : 0;
    QScrollBar* across = horizontalScrollBar();
    if (cell.isEmpty()) return;
    // A cell hidden under the index column scrolls back by the covered part: with the index ending
    // at 21 and the cell starting at -9, by 30. One past the right edge scrolls on: a right pixel
    // of 500 in a viewport 480 wide gives 500 + 1 - 480 = 21.
    if (cell.left() < indexRight)
        across->setValue(across->value() - (indexRight - cell.left()));
    else if (cell.right() >= viewport()->width())
        across->setValue(across->value() + cell.right() + 1 - viewport()->width());
}

void TitleGrid::updateScrollBars()
{
    const int visible = GridLayout::visibleRows(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, kSlots - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(0, layout_.totalWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
}

void TitleGrid::scrollContentsBy(int, int)
{
    // The deltas are ignored and nothing is shifted on screen, because the header row and index
    // column stay put; the bars' values are read afresh and the viewport is repainted whole.
    layout_.setTopRow(verticalScrollBar()->value() + 1);
    layout_.setLeftOffset(horizontalScrollBar()->value());
    placeEditor();
    viewport()->update();
}

// The scroll ranges follow the viewport, which also changes size when a
// scroll bar comes or goes.
bool TitleGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) updateScrollBars();
    return QAbstractScrollArea::viewportEvent(event);
}

void TitleGrid::focusInEvent(QFocusEvent* event)
{
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
    // Qt tells of the grid's focus after this handler; the cell's follows.
    QMetaObject::invokeMethod(this, &TitleGrid::announceFocus, Qt::QueuedConnection);
}

void TitleGrid::focusOutEvent(QFocusEvent* event)
{
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
    // Not when the window loses the focus or a menu takes it: nothing in the
    // window gets it then.
    announceFocusLeft(event->reason() != Qt::ActiveWindowFocusReason &&
                      event->reason() != Qt::PopupFocusReason);
}

// --- painting ------------------------------------------------------------

void TitleGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) paintCell(painter, column, row);
    }
    if (movingRow_ >= 0) paintDropMark(painter);
}

// A thick line where the moved row would go: below the drop row when it
// moves down, above it when it moves up.
void TitleGrid::paintDropMark(QPainter& painter)
{
    const QRect row = layout_.cellRect(kIndexColumn, dropRow_);
    const int y = dropRow_ > movingRow_ ? row.bottom() : row.top();
    painter.fillRect(QRect(0, y - 1, viewport()->width(), 3), Qt::black);
}

void TitleGrid::paintCell(QPainter& painter, int column, int row)
{
    const QRect cell = layout_.cellRect(column, row);
    if (cell.isEmpty() || !cell.intersects(viewport()->rect())) return;
    // Scrolled data cells never show under the fixed index column.
    const int indexRight = layout_.columnShown(0) ? layout_.columnWidth(0) + GridLayout::kLineWidth : 0;
    painter.save();
    if (column != kIndexColumn)
        painter.setClipRect(QRect(indexRight, 0, viewport()->width(), viewport()->height()));
    const bool fixed = column == kIndexColumn || row == 0;
    const bool current = GridCell{column, row} == current_;
    const bool selected = !fixed && selection().contains(column, row);
    const QPalette& colours = palette();
    const QColor fill = fixed      ? colours.color(QPalette::Button)
                        : selected ? colours.color(QPalette::Highlight)
                                   : QColor(Qt::white);
    painter.fillRect(cell, fill);
    // Grown by one pixel to the right and below, since cellRect leaves out the grid line.
    const QRect line = cell.adjusted(0, 0, GridLayout::kLineWidth, GridLayout::kLineWidth);
    painter.setPen(fixed ? QColor(Qt::black) : kDataCellLine);
    painter.drawLine(line.topRight(), line.bottomRight());
    painter.drawLine(line.bottomLeft(), line.bottomRight());
    if (fixed) {
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(cell.topLeft(), cell.topRight());
        painter.drawLine(cell.topLeft(), cell.bottomLeft());
    }
    painter.setPen(selected ? colours.color(QPalette::HighlightedText) : QColor(Qt::black));
    // Intersecting keeps the index column's clip in force for a cell half scrolled under it.
    painter.setClipRect(cell, Qt::IntersectClip);
    const QRect text = cell.adjusted(kTextInset, 0, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, visibleText(column, row));
    if (current && hasFocus() && !editing_) {
        painter.setPen(QPen(colours.color(QPalette::HighlightedText), 1, Qt::DotLine));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

// --- mouse ---------------------------------------------------------------

void TitleGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // Needed although the focus has just moved: onFocusChanged leaves the editor open when the
    // grid itself takes the focus.
    closeEditor();
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    sizingColumn_ = layout_.sizingColumnAt(at);
    if (sizingColumn_ >= 0) {
        // Keeps the distance from pointer to width: pressed at x 300 on a column 250 wide the grip
        // is 50, so a move to 320 makes it 270.
        sizingGrip_ = at.x() - layout_.columnWidth(sizingColumn_);
        return;
    }
    const GridCell cell = layout_.cellAt(at);
    if (cell.column == kIndexColumn && cell.row >= 1) {
        movingRow_ = cell.row;
        dropRow_ = cell.row;
        return;
    }
    if (isDataCell(cell)) pressOnCell(cell, event->modifiers());
}

// A press on the current cell opens its editor; on another cell it moves
// there; with Shift it selects up to the cell. Whichever, the click follows.
void TitleGrid::pressOnCell(GridCell cell, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier) {
        selectTo(cell);
        raiseClick();
        return;
    }
    // Read before moveCurrent makes the pressed cell current. That call runs in either case, as it
    // also collapses a selection.
    const bool wasCurrent = cell == current_;
    moveCurrent(cell);
    selecting_ = !wasCurrent;
    // The handler runs before the editor opens, and openEditor then takes current_ as the handler
    // left it.
    raiseClick();
    if (wasCurrent) openEditor();
}

// The second press of a double-click moves nothing and raises nothing.
void TitleGrid::mouseDoubleClickEvent(QMouseEvent*)
{
    setFocus(Qt::MouseFocusReason);
    closeEditor();
}

void TitleGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (sizingColumn_ >= 0) {
        // At least 1, since a width of 0 would hide the column in mid-drag.
        setColumnWidth(sizingColumn_, std::max(1, at.x() - sizingGrip_));
        return;
    }
    if (movingRow_ >= 0) {
        dragRow(at);
        return;
    }
    if (selecting_) {
        const GridCell cell = layout_.cellAt(at);
        if (isDataCell(cell)) selectTo(cell);
        return;
    }
    const bool onBorder = !(event->buttons() & Qt::LeftButton) && layout_.sizingColumnAt(at) >= 0;
    viewport()->setCursor(onBorder ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TitleGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        sizingColumn_ = -1;
        selecting_ = false;
        // Finished before OnMouseUp, so the handler finds the rows already moved.
        if (movingRow_ >= 0) finishRowMove(event->position().toPoint());
    }
    raiseMouseEvent(OnMouseUp, this, *event);
}

// Scrolls by one row when the pointer is beyond the data rows, then works out the drop row, which
// depends on the new top row. The header takes 16 + 1 pixels, so a y below 17 counts as above. The
// timer calls this again with the same point until the pointer comes back or the button is
// released.
void TitleGrid::dragRow(QPoint at)
{
    QScrollBar* rows = verticalScrollBar();
    const bool below = at.y() >= viewport()->height();
    const bool above = at.y() < GridLayout::kRowHeight + GridLayout::kLineWidth;
    if (below) rows->setValue(rows->value() + 1);
    if (above) rows->setValue(rows->value() - 1);
    rowDragPoint_ = at;
    if (!below && !above)
        rowDragScroll_->stop();
    else if (!rowDragScroll_->isActive())
        rowDragScroll_->start();
    dropRow_ = layout_.dropRowAt(at.y(), viewport()->height());
    viewport()->update();
}

void TitleGrid::finishRowMove(QPoint at)
{
    const int from = movingRow_;
    // Cleared first, so a repaint or handler during moveRow finds no drag in progress.
    movingRow_ = -1;
    rowDragScroll_->stop();
    const int to = layout_.dropRowAt(at.y(), viewport()->height());
    if (to != from) moveRow(from, to);
    viewport()->update();
}

// The row's three cells go to `to`; the rows between close the gap, and the
// current row follows its row. Nothing is raised and nothing renumbered.
void TitleGrid::moveRow(int from, int to)
{
    for (int column = 0; column < kColumns; ++column) {
        const int step = from < to ? 1 : -1;
        // Copied out before the shift overwrites it. Moving row 2 to 5 puts 3 into 2, 4 into 3 and
        // 5 into 4, then the saved cell into 5; moving 5 to 2 runs the other way.
        std::string moving = cells_.cell(column, from);
        for (int row = from; row != to; row += step) setCell(column, row, cells_.cell(column, row + step));
        setCell(column, to, std::move(moving));
    }
    const GridCell before = current_;
    // A reference, so the branches below change current_ itself: after a move from 2 to 5, current
    // row 4 becomes 3 and row 2 becomes 5.
    int& current = current_.row;
    if (current == from)
        current = to;
    else if (from < to && current > from && current <= to)
        current -= 1;
    else if (from > to && current >= to && current < from)
        current += 1;
    // anchor_ still names the old place, so the selection is collapsed onto the current cell.
    selectTo(current_);
    if (current_ != before) announceCurrent(before);
    if (OnRowMoved) OnRowMoved(this);
}

// --- keyboard and editor -------------------------------------------------

void TitleGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter: openEditor(); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: moveByKey(event->key(), event->modifiers()); return;
    default: break;
    }
    if (!startsEditing(*event)) {
        event->ignore();
        return;
    }
    // The key that opens the editor is passed on to it; with the text selected, a letter replaces
    // the cell's content and Backspace empties it.
    openEditor();
    if (editing_) QApplication::sendEvent(editor_, event);
}

void TitleGrid::inputMethodEvent(QInputMethodEvent* event)
{
    // An event that neither commits nor composes text must not open the editor.
    if (event->commitString().isEmpty() && event->preeditString().isEmpty()) return;
    openEditor();
    if (editing_) QApplication::sendEvent(editor_, event);
}

// The input method places its window at the current cell.
QVariant TitleGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle) return cellRect(current_.column, current_.row);
    return QAbstractScrollArea::inputMethodQuery(query);
}

// Keys of the open editor that belong to the grid: the vertical moves close
// it and move the current cell, Enter closes it, Tab and Backtab close it
// and go on to the next or previous control, Escape does nothing.
bool TitleGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The base class filters its viewport through this method too, so whatever is not an editor
    // key press goes on to it.
    if (watched != editor_ || event->type() != QEvent::KeyPress)
        return QAbstractScrollArea::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: moveByKey(key->key(), key->modifiers()); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: closeEditor(); return true;
    case Qt::Key_Escape: return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // To the control after or before the grid, not back to the grid.
        closeEditor();
        focusNextPrevChild(key->key() == Qt::Key_Tab);
        return true;
    // Left, Right, Home and End end up here, so they move the text cursor in the editor.
    default: return false;
    }
}

void TitleGrid::openEditor()
{
    if (editing_ || !isDataCell(current_) || !layout_.columnShown(current_.column)) return;
    scrollIntoView();
    editing_ = true;
    editor();
    startEdit();
    editorText_->selectAll();
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

void TitleGrid::placeEditor()
{
    if (editing_) editor_->setGeometry(layout_.cellRect(current_.column, current_.row));
}

// The closing report carries the cell's bytes, unchanged unless edited.
void TitleGrid::closeEditor()
{
    if (!editing_) return;
    // Cleared before anything that can call back, so a nested closeEditor returns at once and the
    // closing report is raised once.
    editing_ = false;
    // Hiding a focused widget makes Qt pass the focus to the next control, so the grid takes it
    // first. When the focus is already elsewhere it is left there.
    if (editor_->hasFocus()) setFocus(Qt::OtherFocusReason);
    editor_->hide();
    viewport()->update();
    if (OnSetEditText)
        OnSetEditText(this, current_.column, current_.row, cells_.cell(current_.column, current_.row));
}

// The editor takes the current cell's text, read anew from its bytes.
void TitleGrid::startEdit()
{
    edit_ = CellEdit(cells_.cell(current_.column, current_.row));
    editorText_->setText(edit_.text());
}

void TitleGrid::onEditorEdited(const QString& text)
{
    cells_.setCell(current_.column, current_.row, edit_.bytes(text));
    shown_[current_.column][current_.row] = CellEdit::shown(text);
    if (OnSetEditText)
        OnSetEditText(this, current_.column, current_.row, cells_.cell(current_.column, current_.row));
}

void TitleGrid::onFocusChanged(QWidget* old, QWidget* now)
{
    // now is null when the application loses the focus; the editor then stays open, as it does
    // when another window takes over.
    if (!editing_ || old != editor_ || !now || now == this) return;
    if (now->window() == window()) closeEditor();
}

}  // namespace ui
