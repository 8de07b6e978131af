// The title grid: when the click event comes, the editor's opening, closing
// and edit reports, the row move, the current row set from code and its
// index error, column sizing and hiding, bytes kept through the editor.

#include "ui/controls/TitleGrid.h"

#include "ui/controls/SpeedButton.h"

#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using playlist::GridIndexError;
using ui::ShiftState;
using ui::TitleGrid;

namespace {

using Action = std::function<void(TitleGrid&)>;

// Gives the middle of a cell in the viewport's coordinates, which the mouse helpers below need
// because they send their events to the viewport. cellRect answers in the grid's own coordinates,
// hence the subtraction. The cell has to be in view for the point to hit it.
QPoint centreOf(TitleGrid& grid, int column, int row)
{
    return grid.cellRect(column, row).center() - grid.viewport()->pos();
}

// Presses and releases on one cell. The centre is worked out again for the release, so if the
// press made the grid scroll, the release still lands on the same cell.
void press(TitleGrid& grid, int column, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(grid.viewport(), button, {}, centreOf(grid, column, row));
    QTest::mouseRelease(grid.viewport(), button, {}, centreOf(grid, column, row));
}

// Press, one move straight to the end point, release; both points are in viewport coordinates.
// There are no steps in between, so what a drag passes over on the way gets no event of its own.
void drag(TitleGrid& grid, QPoint from, QPoint to)
{
    QWidget* viewport = grid.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Built by hand so that it carries the left button as held: a move has no button that caused
    // it (NoButton), and the held buttons are what mark it as part of a drag.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// Sends the key where a real keyboard would: to the widget with the focus, which is the editor
// while it is open. The grid is the fallback for when nothing has the focus.
void key(TitleGrid& grid, Qt::Key pressed, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &grid, pressed, modifiers);
}

// "テスト" in Shift-JIS: not valid UTF-8.
const std::string kShiftJisTitle = "\x83\x65\x83\x58\x83\x67";

}  // namespace

// Lets a test table carry a callable in a column, so that a row brings its own steps and QFETCH
// gets them back by type.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(std::function<QString(QString)>)

class TitleGridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // Owned by window_ as its child: it dangles from cleanup until the next init, so nothing may
    // keep it across tests.
    TitleGrid* grid_ = nullptr;
    // Counts OnClick calls. A test that moves the current cell to prepare itself has to zero this
    // afterwards, since setRow to another row raises the event too.
    int clicks_ = 0;
    // One entry for each OnSetEditText call, as "column,row:text", in the order they came.
    QStringList reports_;
    // What the grid looked like at the moment of each mouse-up: the width of column 1 and the
    // title in slot 5. This is how the tests tell that a resize or a row move was finished before
    // the event came.
    QStringList mouseUps_;

private slots:
    // Qt Test runs this before each test function and again for each row of its table, so every
    // case starts from a fresh grid with cell 1,1 current.
    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(495, 300);
        grid_ = new TitleGrid(window_.get());
        grid_->setGeometry(0, 93, 495, 176);
        grid_->OnClick = [this](QObject*) { ++clicks_; };
        // fromStdString reads the bytes as UTF-8, so a report of a title in another code page
        // cannot be compared as text here; such tests count the reports instead.
        grid_->OnSetEditText = [this](QObject* sender, int column, int row, const std::string& value) {
            QCOMPARE(sender, grid_);
            reports_ << QString("%1,%2:%3").arg(column).arg(row).arg(QString::fromStdString(value));
        };
        // Slot 5 is watched because its title changes in all the row moves tested: 2 onto 5 puts
        // "title 2" there, 5 onto 2 puts "title 4" there.
        grid_->OnMouseUp = [this](QObject*, Qt::MouseButton button, ShiftState, int, int) {
            mouseUps_ << QString("button %1 width %2 cell %3")
                             .arg(int(button))
                             .arg(grid_->columnWidth(1))
                             .arg(QString::fromStdString(grid_->cell(1, 5)));
        };
        // The number in the index cell is repeated in the title and the path, so after a move a
        // row can be checked to have travelled whole.
        for (int slot = 1; slot <= 6; ++slot) {
            grid_->setCell(0, slot, std::to_string(slot));
            grid_->setCell(1, slot, "title " + std::to_string(slot));
            grid_->setCell(2, slot, "/music/" + std::to_string(slot) + ".wav");
        }
        // The focus is real only in an active window, and the key helper and the focus checks
        // depend on it. If the window does not become active, the check fails and the test itself
        // is not run.
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        grid_->setFocus();
        // Cleared last, so that events raised while the grid was filled, shown and focused do not
        // count against the test.
        clicks_ = 0;
        reports_.clear();
        mouseUps_.clear();
    }

    // Deletes the grid too, along with any line edits and buttons a test has added to the window.
    void cleanup() { window_.reset(); }

    // Each row starts at cell 1,1 and gives the number of click events and the cell that is
    // current afterwards. Qt Test calls the data function before init has made the grid for the
    // row, which is why the actions take the grid as an argument and do not use grid_.
    void clickEventRaisedOrNot_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("press on another cell") << Action([](TitleGrid& g) { press(g, 2, 3); }) << 1 << 2 << 3;
        QTest::newRow("press on the current cell")
            << Action([](TitleGrid& g) { press(g, 1, 1); }) << 1 << 1 << 1;
        QTest::newRow("press on the other column of the row")
            << Action([](TitleGrid& g) { press(g, 2, 1); }) << 1 << 2 << 1;
        // Two presses arrive but one event is expected: the first press makes 1,4 current and
        // raises it.
        QTest::newRow("double-click: the second press raises nothing") << Action([](TitleGrid& g) {
            // Through the window, as the platform delivers it: press,
            // release, double-click, release.
            const QPoint at = g.viewport()->mapTo(g.window(), centreOf(g, 1, 4));
            QTest::mouseDClick(g.window()->windowHandle(), Qt::LeftButton, {}, at);
        }) << 1 << 1 << 4;
        // Row 0 is the header and column 0 the index: a press there neither raises the event nor
        // moves the current cell.
        QTest::newRow("press on the header row")
            << Action([](TitleGrid& g) { press(g, 1, 0); }) << 0 << 1 << 1;
        QTest::newRow("press on an index cell")
            << Action([](TitleGrid& g) { press(g, 0, 3); }) << 0 << 1 << 1;
        // Other buttons leave the current cell alone as well: the press is on 2,5 and 1,1 stays
        // current.
        QTest::newRow("right press") << Action([](TitleGrid& g) { press(g, 2, 5, Qt::RightButton); }) << 0
                                     << 1 << 1;
        QTest::newRow("middle press")
            << Action([](TitleGrid& g) { press(g, 2, 5, Qt::MiddleButton); }) << 0 << 1 << 1;
        QTest::newRow("Down") << Action([](TitleGrid& g) { key(g, Qt::Key_Down); }) << 1 << 1 << 2;
        QTest::newRow("Up on slot 1") << Action([](TitleGrid& g) { key(g, Qt::Key_Up); }) << 0 << 1 << 1;
        QTest::newRow("Right") << Action([](TitleGrid& g) { key(g, Qt::Key_Right); }) << 1 << 2 << 1;
        QTest::newRow("Left in column 1")
            << Action([](TitleGrid& g) { key(g, Qt::Key_Left); }) << 0 << 1 << 1;
        QTest::newRow("Home in column 1")
            << Action([](TitleGrid& g) { key(g, Qt::Key_Home); }) << 0 << 1 << 1;
        QTest::newRow("End") << Action([](TitleGrid& g) { key(g, Qt::Key_End); }) << 1 << 2 << 1;
        QTest::newRow("Ctrl+End") << Action([](TitleGrid& g) { key(g, Qt::Key_End, Qt::ControlModifier); })
                                  << 1 << 2 << 50;
        QTest::newRow("PageDown") << Action([](TitleGrid& g) { key(g, Qt::Key_PageDown); }) << 1 << 1 << 10;
        // The one event expected comes from setRow(50), which changes the row. Down on the last
        // slot has nowhere to go and adds none.
        QTest::newRow("Down on slot 50") << Action([](TitleGrid& g) {
            g.setRow(50);
            key(g, Qt::Key_Down);
        }) << 1 << 1 << 50;
        // Setting the row that is already current is no change and raises nothing, unlike a left
        // press on the current cell.
        QTest::newRow("row set to the current one")
            << Action([](TitleGrid& g) { g.setRow(1); }) << 0 << 1 << 1;
        QTest::newRow("row set to another") << Action([](TitleGrid& g) { g.setRow(7); }) << 1 << 1 << 7;
        // A drag that starts in the index column moves a row. Row 1 lies outside the span 2 to 5,
        // so the current row keeps its number here.
        QTest::newRow("row moved") << Action([](TitleGrid& g) {
            drag(g, centreOf(g, 0, 2), centreOf(g, 0, 5));
        }) << 0 << 1 << 1;
        QTest::newRow("column sized") << Action([](TitleGrid& g) {
            // QRect::right() is the last pixel inside the cell, so one more is the border itself;
            // 8 pixels down lies within the header row.
            const QPoint border(g.cellRect(1, 0).right() + 1 - g.viewport()->x(), 8);
            drag(g, border, border + QPoint(30, 0));
        }) << 0 << 1 << 1;
    }

    void clickEventRaisedOrNot()
    {
        QFETCH(Action, action);
        QFETCH(int, clicks);
        QFETCH(int, column);
        QFETCH(int, row);
        action(*grid_);
        QCOMPARE(clicks_, clicks);
        QCOMPARE(grid_->column(), column);
        QCOMPARE(grid_->row(), row);
    }

    // The focus is first taken away from the grid, which has it from init; otherwise the check
    // would pass without the press doing anything. The current row must stay 1 although row 5 is
    // pressed.
    void aRightPressGivesTheGridTheFocus()
    {
        auto* other = new QLineEdit(window_.get());
        other->show();
        other->setFocus();
        press(*grid_, 2, 5, Qt::RightButton);
        QVERIFY(grid_->hasFocus());
        QCOMPARE(grid_->row(), 1);
    }

    // The slots run from 1 to 50, so 51 and 0 are the first values refused on either side; 0 is
    // the header's row.
    void settingARowOutsideTheSlotsIsRefused_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("51") << 51;
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
    }

    void settingARowOutsideTheSlotsIsRefused()
    {
        QFETCH(int, row);
        // Row 4 and not the initial 1, so that a refused call that reset the row would be noticed.
        // The move raises a click of its own, hence the zeroing.
        grid_->setRow(4);
        clicks_ = 0;
        try {
            grid_->setRow(row);
            // Reached only when setRow returned normally. The type caught is the exact one, so
            // another exception fails the test as well.
            QFAIL("no error");
        } catch (const GridIndexError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QString("ｸﾞﾘｯﾄﾞｲﾝﾃﾞｯｸｽ が範囲を超えています"));
        }
        QCOMPARE(grid_->row(), 4);
        QCOMPARE(clicks_, 0);
    }

    // A failure in the click handler leaves setRow to its caller.
    void theClickHandlersFailurePassesOutOfSetRow()
    {
        grid_->OnClick = [](QObject*) { throw std::runtime_error("handler failed"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid_->setRow(9));
        // The row is already changed when the handler runs, and the exception does not take it
        // back: a caller that catches it finds the grid on row 9.
        QCOMPARE(grid_->row(), 9);
    }

    // Both rectangles are in the grid's coordinates, so they can be compared directly. The whole
    // cell has to be in view, not just a part of it.
    void settingARowScrollsItIntoView()
    {
        grid_->setRow(45);
        const QRect cell = grid_->cellRect(1, 45);
        QVERIFY(!cell.isEmpty());
        QVERIFY(grid_->viewport()->geometry().contains(cell));
    }

    void typingReportsEveryChangeAndTheClose()
    {
        // Both letters go to the grid itself. The first opens the editor and replaces "title 1",
        // so the report is "a" and not "title 1a"; the second joins it in the open editor.
        QTest::keyClicks(grid_, "ab");
        QVERIFY(grid_->editing());
        QCOMPARE(reports_, (QStringList{"1,1:a", "1,1:ab"}));
        QTest::keyClick(grid_->editor(), Qt::Key_Backspace);
        QTest::keyClick(grid_->editor(), Qt::Key_Return);
        QVERIFY(!grid_->editing());
        // Three changes and the close: "a", "ab", then "a" after Backspace, then "a" once more
        // because Return reports the text again even though nothing changed since.
        QCOMPARE(reports_, (QStringList{"1,1:a", "1,1:ab", "1,1:a", "1,1:a"}));
        QCOMPARE(grid_->cell(1, 1), std::string("a"));
        QVERIFY(grid_->hasFocus());
    }

    // The third way in is a press on the cell that is already current; a press on another cell is
    // a move.
    void theEditorOpensWithTheWholeTextSelected_data()
    {
        QTest::addColumn<Action>("open");
        QTest::newRow("F2") << Action([](TitleGrid& g) { QTest::keyClick(&g, Qt::Key_F2); });
        QTest::newRow("Enter") << Action([](TitleGrid& g) { QTest::keyClick(&g, Qt::Key_Return); });
        QTest::newRow("press on the current cell") << Action([](TitleGrid& g) { press(g, 1, 1); });
    }

    // Opening raises nothing; closing without a change reports once.
    void theEditorOpensWithTheWholeTextSelected()
    {
        QFETCH(Action, open);
        open(*grid_);
        QVERIFY(grid_->editing());
        QCOMPARE(grid_->editor()->selectedText(), QString("title 1"));
        QVERIFY(reports_.isEmpty());
        QTest::keyClick(grid_->editor(), Qt::Key_Return);
        QCOMPARE(reports_, (QStringList{"1,1:title 1"}));
    }

    // Works as if the editor had opened with the text selected and then got the key: one report,
    // with empty text.
    void backspaceOpensTheEditorAndClearsTheText()
    {
        QTest::keyClick(grid_, Qt::Key_Backspace);
        QVERIFY(grid_->editing());
        QCOMPARE(reports_, (QStringList{"1,1:"}));
    }

    void textFromAnInputMethodOpensTheEditor()
    {
        // Composed text comes as an input method event and not as key presses, so it needs a way
        // into the grid of its own. The committed text replaces the title and is reported once, as
        // a whole.
        QInputMethodEvent composed;
        composed.setCommitString("曲");
        QApplication::sendEvent(grid_, &composed);
        QVERIFY(grid_->editing());
        QCOMPARE(grid_->cell(1, 1), std::string("曲"));
        QCOMPARE(reports_, (QStringList{"1,1:曲"}));
    }

    void escapeUndoesNothing()
    {
        QTest::keyClicks(grid_, "x");
        QTest::keyClick(grid_->editor(), Qt::Key_Escape);
        QVERIFY(grid_->editing());
        // What is typed is in the cell while the editor is still open, and Escape neither closes
        // the editor nor brings "title 1" back.
        QCOMPARE(grid_->cell(1, 1), std::string("x"));
    }

    // Each action ends an edit that F2 has opened on cell 1,1; the number is the current row
    // afterwards.
    void theEditorClosesWhen_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("row");
        QTest::newRow("Down moves the cell") << Action([](TitleGrid& g) { key(g, Qt::Key_Down); }) << 2;
        QTest::newRow("PageDown moves the cell")
            << Action([](TitleGrid& g) { key(g, Qt::Key_PageDown); }) << 10;
        QTest::newRow("a press elsewhere in the grid") << Action([](TitleGrid& g) { press(g, 1, 0); }) << 1;
        QTest::newRow("the row set from code") << Action([](TitleGrid& g) { g.setRow(3); }) << 3;
        QTest::newRow("the focus going to another control") << Action([](TitleGrid& g) {
            auto* other = new QLineEdit(g.window());
            other->show();
            other->setFocus();
        }) << 1;
    }

    void theEditorClosesWhen()
    {
        QFETCH(Action, action);
        QFETCH(int, row);
        QTest::keyClick(grid_, Qt::Key_F2);
        action(*grid_);
        QVERIFY(!grid_->editing());
        // The report names the cell that was edited, not the one now current: after Down the row
        // is 2 but the report still says 1,1. It comes once, whichever way the editor was closed.
        QCOMPARE(reports_, (QStringList{"1,1:title 1"}));
        QCOMPARE(grid_->row(), row);
    }

    void tabLeavesTheGridFromTheEditor_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::newRow("Tab") << true;
        QTest::newRow("Backtab") << false;
    }

    void tabLeavesTheGridFromTheEditor()
    {
        QFETCH(bool, forward);
        auto* before = new QLineEdit(window_.get());
        auto* after = new QLineEdit(window_.get());
        // Sets the order before, grid, after; the line edits are made after the grid, so creation
        // order would put both behind it. The key goes to the editor, and the focus has to leave
        // the grid altogether instead of falling back to it.
        QWidget::setTabOrder(before, grid_);
        QWidget::setTabOrder(grid_, after);
        before->show();
        after->show();
        grid_->setFocus();
        QTest::keyClick(grid_, Qt::Key_F2);
        QTest::keyClick(grid_->editor(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QVERIFY(!grid_->editing());
        QCOMPARE(QApplication::focusWidget(), forward ? after : before);
        QCOMPARE(reports_, (QStringList{"1,1:title 1"}));
    }

    // A cell of a mebibyte: the editor holds a bounded window of it, and
    // every edit acts on the whole text, wherever the window lies.
    void aMebibyteCellIsEditedWhole_data()
    {
        using Expected = std::function<QString(QString)>;
        // The edit runs on an editor just opened with F2, so it begins with the whole text
        // selected. The second column is a function from the old text to the wanted one, because
        // the long title is built in the test and not here.
        QTest::addColumn<Action>("edit");
        QTest::addColumn<Expected>("expected");
        const auto keys = [](std::initializer_list<QKeyCombination> list) {
            // The keys are copied into a vector because the array behind an initializer list is
            // gone once the call is over, while the action runs much later.
            return Action([pressed = std::vector<QKeyCombination>(list)](TitleGrid& g) {
                for (QKeyCombination k : pressed) QTest::keyClick(g.editor(), k.key(), k.keyboardModifiers());
            });
        };
        const auto typed = [](const QString& text) {
            return Action([text](TitleGrid& g) { QTest::keyClicks(g.editor(), text); });
        };
        // Joins two actions into one; nested, it gives longer sequences.
        const auto then = [](Action first, Action second) {
            return Action([first, second](TitleGrid& g) {
                first(g);
                second(g);
            });
        };
        QTest::newRow("opened and closed") << keys({}) << Expected([](QString t) { return t; });
        // End has to reach the end of the cell's text, not the end of the part the editor holds.
        QTest::newRow("End, typed") << then(keys({Qt::Key_End}), typed("!"))
                                    << Expected([](QString t) { return t + "!"; });
        QTest::newRow("Home, typed") << then(keys({Qt::Key_Home}), typed("!"))
                                     << Expected([](QString t) { return "!" + t; });
        // Left drops the selection and puts the cursor at the start of the whole text, so the mark
        // lands in front.
        QTest::newRow("Left off the whole selection, typed")
            << then(keys({Qt::Key_Left}), typed("!")) << Expected([](QString t) { return "!" + t; });
        QTest::newRow("typed over the whole selection")
            << typed("x") << Expected([](QString) { return "x"; });
        QTest::newRow("Backspace on the whole selection")
            << keys({Qt::Key_Backspace}) << Expected([](QString) { return QString(); });
        // Home drops the selection made on opening, so Ctrl+A has to make it anew, over the whole
        // cell and not just the part held.
        QTest::newRow("select all again, Delete")
            << keys({Qt::Key_Home, Qt::CTRL | Qt::Key_A, Qt::Key_Delete})
            << Expected([](QString) { return QString(); });
        // Ctrl+K where the platform's keys have it (X11).
        const QList<QKeySequence> deleteToEnd = QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine);
        // Without a binding the list is empty and front() must not be called, so the row is left
        // out there.
        if (!deleteToEnd.isEmpty())
            QTest::newRow("Home, delete to the end") << keys({Qt::Key_Home, deleteToEnd.front()[0]})
                                                     << Expected([](QString) { return QString(); });
        QTest::newRow("End, typed, undo does nothing")
            << then(then(keys({Qt::Key_End}), typed("!")), keys({Qt::CTRL | Qt::Key_Z}))
            << Expected([](QString t) { return t + "!"; });
        // The cursor led past the window's end: the window follows it.
        QTest::newRow("Home, cursor to 3500 of the window, typed")
            << then(then(keys({Qt::Key_Home}), Action([](TitleGrid& g) {
                             // After Home the editor's part begins at the start of the cell, so
                             // 3500 means the same place in both. The posted events are delivered
                             // to let the editor catch up before the next key; then Right goes to
                             // 3501, where the mark is expected.
                             g.editor()->setCursorPosition(3500);
                             QCoreApplication::sendPostedEvents();
                         })),
                    then(keys({Qt::Key_Right}), typed("!")))
            << Expected([](QString t) { return t.insert(3501, "!"); });
    }

    void aMebibyteCellIsEditedWhole()
    {
        QFETCH(Action, edit);
        QFETCH(std::function<QString(QString)>, expected);
        // 65536 repeats of 9 characters: 589,824 characters, or 851,968 bytes in UTF-8. The two
        // kanji take three bytes each, so an offset counted in bytes where characters are meant
        // would show up as a wrong result.
        const QString title = QString("Title 曲名 ").repeated((1 << 20) / 16);
        grid_->setCell(1, 1, title.toStdString());
        QTest::keyClick(grid_, Qt::Key_F2);
        edit(*grid_);
        // Checked while the editor is still open: it must hold a bounded part of the text even
        // after the edit.
        QVERIFY(grid_->editor()->text().size() < 10000);
        QTest::keyClick(grid_->editor(), Qt::Key_Return);
        QVERIFY(!grid_->editing());
        const std::string want = expected(title).toStdString();
        // The sizes are compared first, as a failure then prints two numbers; the texts are
        // compared with a plain == so that a mismatch does not print the whole cell.
        QCOMPARE(grid_->cell(1, 1).size(), want.size());
        QVERIFY(grid_->cell(1, 1) == want);
        QVERIFY(reports_.last() == "1,1:" + QString::fromStdString(want));  // the closing report
    }

    void aMebibyteCellIsCutWhole()
    {
        const QString title = QString("Title 曲名 ").repeated((1 << 20) / 16);
        grid_->setCell(1, 1, title.toStdString());
        QTest::keyClick(grid_, Qt::Key_F2);
        // F2 has selected the whole text, so the clipboard must get all of it, including what the
        // editor does not hold.
        QTest::keyClick(grid_->editor(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().size(), title.size());
        QVERIFY(grid_->cell(1, 1).empty());
    }

    // What a cell shows of a long text is what the start of it shows.
    void aMebibyteCellShowsItsStart()
    {
        const QString start = QString("Title 曲名 ").repeated(200);
        grid_->setCell(1, 2, start.toStdString());
        const QImage shown = grid_->viewport()->grab().toImage();
        // 1 << 20 >> 11 is 512, so the long text has 512 times 1800, or 921,600 characters, and
        // begins with exactly the 1800 drawn before. The two pictures must therefore be the same.
        grid_->setCell(1, 2, start.repeated(1 << 20 >> 11).toStdString());
        QCOMPARE(grid_->viewport()->grab().toImage(), shown);
    }

    // With the editor closed, Right would move to column 2; here the column must still be 1, so
    // the editor has kept both keys.
    void leftAndRightMoveWithinTheEditorsText()
    {
        QTest::keyClick(grid_, Qt::Key_F2);
        QTest::keyClick(grid_->editor(), Qt::Key_Left);
        QTest::keyClick(grid_->editor(), Qt::Key_Right);
        QVERIFY(grid_->editing());
        QCOMPARE(grid_->column(), 1);
    }

    // Speed buttons take no focus: the editor stays open under a click.
    void aSpeedButtonClickLeavesTheEditorOpen()
    {
        auto* button = new ui::SpeedButton(window_.get());
        button->setGeometry(300, 20, 69, 25);
        button->show();
        QTest::keyClick(grid_, Qt::Key_F2);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(grid_->editing());
        QVERIFY(reports_.isEmpty());
    }

    // Writing to the cell being edited replaces the editor's text too, but it is not an edit by
    // the user, so OnSetEditText stays silent.
    void aProgramWriteShowsInTheEditorAndRaisesNothing()
    {
        QTest::keyClick(grid_, Qt::Key_F2);
        grid_->setCell(1, 1, "from the program");
        QCOMPARE(grid_->editor()->text(), QString("from the program"));
        QVERIFY(reports_.isEmpty());
        QCOMPARE(clicks_, 0);
    }

    // A title written on a Japanese system shows decoded; its bytes survive
    // the editor opening and closing, and the close still reports.
    void shiftJisBytesSurviveTheEditor()
    {
        grid_->setCell(1, 1, kShiftJisTitle);
        QTest::keyClick(grid_, Qt::Key_F2);
        QCOMPARE(grid_->editor()->text(), QString("テスト"));
        QTest::keyClick(grid_->editor(), Qt::Key_Return);
        QCOMPARE(grid_->cell(1, 1), kShiftJisTitle);
        // Only the number of reports is checked: the recording handler decodes UTF-8, which these
        // bytes are not.
        QCOMPARE(reports_.size(), 1);
    }

    // An edit changes only what is typed or deleted, whatever code page the
    // path is in: F2, End, the keys ('\b' is BackSpace), Return.
    void anEditKeepsTheBytesItDoesNotChange_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("expected");
        const struct {
            const char* name;
            QByteArray bytes;
        } paths[] = {
            {"UTF-8", "/tmp/m/\xe6\x9b\xb2.wav"},
            {"Shift-JIS", "/tmp/m/\x95\x5c\x8b\xc8.wav"},
            {"Latin-1", "/tmp/m/caf\xe9.wav"},
            {"undecodable", "/tmp/m/\x80\xff.wav"},
        };
        for (const auto& path : paths) {
            QTest::addRow("%s, x typed and deleted", path.name) << path.bytes << QString("x\b") << path.bytes;
            QTest::addRow("%s, x typed", path.name) << path.bytes << QString("x") << path.bytes + "x";
        }
        // Two characters go, and here they are two bytes: E9 first, then the f, which leaves "ca".
        // A byte that is not valid UTF-8 has to count as one character for Backspace.
        QTest::newRow("Latin-1, last two deleted")
            << QByteArray("/tmp/m/caf\xe9") << QString("\b\b") << QByteArray("/tmp/m/ca");
    }

    void anEditKeepsTheBytesItDoesNotChange()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, keys);
        QFETCH(QByteArray, expected);
        grid_->setCell(2, 1, bytes.toStdString());
        // Goes from the title to the path in column 2. End is then needed to drop the selection
        // made by F2, or the first key would replace the whole path.
        QTest::keyClick(grid_, Qt::Key_Right);
        QTest::keyClick(grid_, Qt::Key_F2);
        QTest::keyClick(grid_->editor(), Qt::Key_End);
        for (const QChar key : keys) {
            if (key == '\b')
                QTest::keyClick(grid_->editor(), Qt::Key_Backspace);
            else
                QTest::keyClicks(grid_->editor(), QString(key));
        }
        QTest::keyClick(grid_->editor(), Qt::Key_Return);
        QVERIFY(!grid_->editing());
        QCOMPARE(QByteArray::fromStdString(grid_->cell(2, 1)), expected);
    }

    // The row dragged takes the target's number and the rows between close up. With 2 onto 5, rows
    // 3 to 5 go up by one, so current row 4 becomes 3; with 5 onto 2, rows 2 to 4 go down, so 3
    // becomes 4. The current cell stays with its contents.
    void rowMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("currentBefore");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QStringList>("indexColumn");
        QTest::newRow("2 onto 5, current follows")
            << 2 << 5 << 2 << 5 << QStringList{"1", "3", "4", "5", "2", "6"};
        QTest::newRow("2 onto 5, current between")
            << 2 << 5 << 4 << 3 << QStringList{"1", "3", "4", "5", "2", "6"};
        QTest::newRow("2 onto 5, current outside")
            << 2 << 5 << 6 << 6 << QStringList{"1", "3", "4", "5", "2", "6"};
        QTest::newRow("5 onto 2, current between")
            << 5 << 2 << 3 << 4 << QStringList{"1", "5", "2", "3", "4", "6"};
        QTest::newRow("5 onto 2, current follows")
            << 5 << 2 << 5 << 2 << QStringList{"1", "5", "2", "3", "4", "6"};
    }

    // Whole rows travel, numbers included; nothing is raised but the mouse-up,
    // which comes once the move is done.
    void rowMoves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, currentBefore);
        QFETCH(int, currentAfter);
        QFETCH(QStringList, indexColumn);
        grid_->setRow(currentBefore);
        clicks_ = 0;
        drag(*grid_, centreOf(*grid_, 0, from), centreOf(*grid_, 0, to));
        QStringList numbers;
        for (int row = 1; row <= 6; ++row) {
            numbers << QString::fromStdString(grid_->cell(0, row));
            QCOMPARE(grid_->cell(1, row), "title " + grid_->cell(0, row));
        }
        QCOMPARE(numbers, indexColumn);
        QCOMPARE(grid_->row(), currentAfter);
        QCOMPARE(clicks_, 0);
        QVERIFY(reports_.isEmpty());
        // The cell is read now, after the move, and must match what was recorded at the mouse-up.
        // For 2 onto 5 that is "title 2"; an event raised before the move would have recorded
        // "title 5".
        QCOMPARE(mouseUps_,
                 (QStringList{
                     QString("button 1 width 362 cell %1").arg(QString::fromStdString(grid_->cell(1, 5)))}));
    }

    // Held below the rows shown, the drag scrolls on, so a row can go far.
    void aRowDraggedPastTheBottomScrollsOn()
    {
        QWidget* viewport = grid_->viewport();
        // Five pixels below the last visible line, with x still inside the 20 pixels of the index
        // column.
        const QPoint below(10, viewport->height() + 5);
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(*grid_, 0, 2));
        for (int step = 0; step < 20; ++step) {
            QMouseEvent move(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
        // Stays 0 if the row has been lost, which fails the check below just as a row that did not
        // get far enough does.
        int landed = 0;
        for (int row = 1; row <= 50; ++row) {
            if (grid_->cell(1, row) == "title 2") landed = row;
        }
        QVERIFY(landed > 20);
        QVERIFY(grid_->viewport()->geometry().intersects(grid_->cellRect(1, landed)));
        // The rows behind the dragged one have closed up, so slot 2 now holds what was in slot 3.
        QCOMPARE(grid_->cell(1, 2), std::string("title 3"));
    }

    void aRowDragHeldStillBelowTheRowsKeepsScrolling()
    {
        QWidget* viewport = grid_->viewport();
        const QPoint below(10, viewport->height() + 5);
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(*grid_, 0, 2));
        QMouseEvent move(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // A single move was sent, so the scrolling has to go on without further mouse events.
        // QTRY_VERIFY keeps the event loop running until row 20 comes into view or the wait runs
        // out.
        QTRY_VERIFY(grid_->viewport()->geometry().intersects(grid_->cellRect(1, 20)));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
    }

    void aRowDroppedOnItselfStays()
    {
        // Three pixels down from the centre is still inside the 16-pixel row, so source and target
        // are the same.
        drag(*grid_, centreOf(*grid_, 0, 3), centreOf(*grid_, 0, 3) + QPoint(0, 3));
        QCOMPARE(grid_->cell(0, 3), std::string("3"));
    }

    // Dragging the border between columns 1 and 2 widens column 1; the
    // mouse-up comes after the resize.
    void dragOfAHeaderBorderSizesTheColumn()
    {
        const QPoint border(grid_->cellRect(1, 0).right() + 1 - grid_->viewport()->x(), 8);
        drag(*grid_, border, border + QPoint(50, 0));
        // 362 as created, plus the 50 pixels dragged. The mouse-up below recorded 412 as well, so
        // the resize was done by then.
        QCOMPARE(grid_->columnWidth(1), 412);
        QCOMPARE(mouseUps_, (QStringList{"button 1 width 412 cell title 5"}));
    }

    void rangeSelection_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QRect>("selection");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("clicks");
        // Selections are given with columns as x and rows as y. The two-point QRect includes both
        // corners: column 1, rows 1 to 3. Shift+Down stretches the range but leaves the current
        // row at 1, so no click event comes.
        QTest::newRow("Shift+Down twice") << Action([](TitleGrid& g) {
            key(g, Qt::Key_Down, Qt::ShiftModifier);
            key(g, Qt::Key_Down, Qt::ShiftModifier);
        }) << QRect(QPoint(1, 1), QPoint(1, 3))
                                          << 1 << 0;
        // The plain key starts from the current cell 1,1, not from the far end of the range, and
        // the selection shrinks to the new cell. The event comes from this move.
        QTest::newRow("then a plain move") << Action([](TitleGrid& g) {
            key(g, Qt::Key_Down, Qt::ShiftModifier);
            key(g, Qt::Key_Right);
        }) << QRect(2, 1, 1, 1) << 1 << 1;
        // The press raises the event although it stretches the range and leaves row 1 current.
        QTest::newRow("Shift+press") << Action([](TitleGrid& g) {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(g, 2, 5));
        }) << QRect(QPoint(1, 1), QPoint(2, 5))
                                     << 1 << 1;
        // The press makes 1,2 current and raises the one event; the move then stretches the range
        // to 2,4 without another.
        QTest::newRow("drag over cells")
            << Action([](TitleGrid& g) { drag(g, centreOf(g, 1, 2), centreOf(g, 2, 4)); })
            << QRect(QPoint(1, 2), QPoint(2, 4)) << 2 << 1;
    }

    // The current cell stays at its corner of the range.
    void rangeSelection()
    {
        QFETCH(Action, action);
        QFETCH(QRect, selection);
        QFETCH(int, row);
        QFETCH(int, clicks);
        action(*grid_);
        QCOMPARE(grid_->selection(), selection);
        QCOMPARE(grid_->row(), row);
        QCOMPARE(clicks_, clicks);
    }

    void aColumnOfNoWidthIsHiddenWithItsCellsKept()
    {
        // A negative width counts as hidden. Right then finds no column to go to, so the cell
        // stays and no event comes; a positive width brings the column back.
        grid_->setColumnWidth(2, -20);
        QVERIFY(grid_->cellRect(2, 1).isEmpty());
        QCOMPARE(grid_->cell(2, 1), std::string("/music/1.wav"));
        key(*grid_, Qt::Key_Right);
        QCOMPARE(grid_->column(), 1);
        QCOMPARE(clicks_, 0);
        grid_->setColumnWidth(2, 40);
        QCOMPARE(grid_->cellRect(2, 1).width(), 40);
    }

    // Other tests rely on these sizes: the row moves expect the width 362 in the mouse-up, and the
    // border drag expects 362 plus 50.
    void layoutAtCreation()
    {
        QCOMPARE(grid_->columnWidth(0), 20);
        QCOMPARE(grid_->columnWidth(1), 362);
        QCOMPARE(grid_->columnWidth(2), 91);
        QCOMPARE(grid_->cellRect(1, 1).height(), 16);
        QCOMPARE(grid_->row(), 1);
        QCOMPARE(grid_->column(), 1);
    }

    // A press that moves nothing still ends in a mouse-up. Only the start of each entry is
    // compared, since the width and the title after it do not matter here.
    void mouseUpForEveryButton()
    {
        press(*grid_, 2, 5, Qt::RightButton);
        press(*grid_, 2, 5, Qt::MiddleButton);
        QCOMPARE(mouseUps_.size(), 2);
        QVERIFY(mouseUps_[0].startsWith(QString("button %1").arg(int(Qt::RightButton))));
        QVERIFY(mouseUps_[1].startsWith(QString("button %1").arg(int(Qt::MiddleButton))));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the test class, with its Q_OBJECT, is declared in a source file and not in a header.
QTEST_MAIN(TitleGridTest)
#include "TitleGridTest.moc"
