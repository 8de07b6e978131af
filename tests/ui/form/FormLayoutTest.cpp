// The window as created: every control's place, size, font and colours,
// the tab order, the pop-up menu; the resize rule and the column rule.

#include "FormFixture.h"
#include "ui/ApplicationTitle.h"
#include "ui/platform/WindowBounds.h"

#include <QtTest>

using ui::test::FormFixture;

namespace {

// Lets the data tables name a control by string. The map is rebuilt on each call because the
// pointers belong to the form passed in, and each test builds its own form.
QWidget* control(ui::TForm1& f, const QString& name)
{
    const std::map<QString, QWidget*> controls = {
        {"lbTitle", f.lbTitle},       {"lbTrack", f.lbTrack},   {"Bevel1", f.Bevel1},
        {"Bevel2", f.Bevel2},         {"btPlay", f.btPlay},     {"btOpen", f.btOpen},
        {"btSave", f.btSave},         {"btAdd", f.btAdd},       {"lbTime", f.lbTime},
        {"btStop", f.btStop},         {"btPause", f.btPause},   {"Bevel3", f.Bevel3},
        {"lCopyright", f.lCopyright}, {"sc_Track", f.sc_Track}, {"cbRepeat", f.cbRepeat},
        {"scTime", f.scTime},
    };
    // at() throws on a name that is not in the map, so a mistyped row fails here instead of
    // passing on a null pointer.
    return controls.at(name);
}

}  // namespace

class FormLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void windowAtFirstStart();
    void everyControlAtItsPlace_data();
    void everyControlAtItsPlace();
    void fontsAndColours_data();
    void fontsAndColours();
    void speedButtonsAndSelectors();
    void focusGoesToTheGridThenTheSelectors();
    void popupMenuItems();
    void resizeRule_data();
    void resizeRule();
    void columnRuleUndoesADragOfColumnTwo();
    void columnRuleFollowsADragOfColumnOne();
    void columnTwoHiddenWhenTheRuleLeavesItNoWidth();
    void pressedCaptionIsRedUntilTheRelease();
    void rightClickOnAButtonOpensTheMenuAndClicksNothing();
    void exitItemClosesTheWindow();
    void exitItemAfterAFailedCloseCheckTriesAgain();
};

void FormLayoutTest::windowAtFirstStart()
{
    FormFixture f;
    QCOMPARE(f.form().windowTitle(), QString::fromUtf8(ui::kApplicationTitle));
    // Offscreen windows have no frame: outer and client bounds are the same.
    QCOMPARE(f.form().frameGeometry(), QRect(194, 136, 503, 95));
    // The window starts 95 pixels high, and the grid gets height only above 124 (see
    // resizeRule_data).
    QCOMPARE(f.form().Title->height(), 0);
    QVERIFY(!f.form().windowIcon().isNull());
    QCOMPARE(f.form().palette().color(QPalette::Window), f.form().palette().color(QPalette::Button));
}

// Bounds are relative to the control's parent. lbTrack and Bevel1 share one rectangle, as do
// lbTitle and Bevel2, so moving one of a pair means moving the other.
void FormLayoutTest::everyControlAtItsPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("lbTitle") << "lbTitle" << QRect(113, 3, 380, 17);
    QTest::newRow("lbTrack") << "lbTrack" << QRect(2, 3, 109, 25);
    QTest::newRow("Bevel1") << "Bevel1" << QRect(2, 3, 109, 25);
    QTest::newRow("Bevel2") << "Bevel2" << QRect(113, 3, 380, 17);
    // Adjoining buttons overlap by one pixel column: btPlay covers x 268 to 336 and btStop starts
    // at 336; btStop ends at 404, where btPause starts. btSave and btAdd meet the same way at 68.
    QTest::newRow("btPlay") << "btPlay" << QRect(268, 20, 69, 25);
    QTest::newRow("btOpen") << "btOpen" << QRect(196, 20, 65, 25);
    QTest::newRow("btSave") << "btSave" << QRect(4, 68, 65, 25);
    QTest::newRow("btAdd") << "btAdd" << QRect(68, 68, 69, 25);
    QTest::newRow("btStop") << "btStop" << QRect(336, 20, 69, 25);
    QTest::newRow("btPause") << "btPause" << QRect(404, 20, 89, 25);
    QTest::newRow("Bevel3") << "Bevel3" << QRect(8, 56, 481, 9);
    QTest::newRow("lCopyright") << "lCopyright" << QRect(24, 50, 169, 15);
    QTest::newRow("sc_Track") << "sc_Track" << QRect(3, 30, 107, 13);
    QTest::newRow("cbRepeat") << "cbRepeat" << QRect(121, 27, 65, 13);
    QTest::newRow("scTime") << "scTime" << QRect(206, 74, 283, 14);
}

void FormLayoutTest::everyControlAtItsPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    FormFixture f;
    QCOMPARE(control(f.form(), name)->geometry(), bounds);
}

// Heights are in pixels, not points. Only fonts are listed here; the colours are checked in
// speedButtonsAndSelectors.
void FormLayoutTest::fontsAndColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    const QString gothic = QString::fromUtf8("ＭＳ Ｐゴシック");
    QTest::newRow("lbTitle") << "lbTitle" << gothic << 15 << true << false;
    QTest::newRow("lbTrack") << "lbTrack"
                             << "MS Sans Serif" << 19 << false << false;
    QTest::newRow("lbTime") << "lbTime" << gothic << 15 << true << false;
    // One row per button, with the control's name doubling as the row's name.
    for (const char* button : {"btPlay", "btOpen", "btSave", "btAdd", "btStop", "btPause"})
        QTest::newRow(button) << button << "Arial" << 19 << false << true;
    QTest::newRow("cbRepeat") << "cbRepeat"
                              << "Arial" << 12 << false << true;
    QTest::newRow("lCopyright") << "lCopyright"
                                << "Arial" << 12 << false << true;
}

void FormLayoutTest::fontsAndColours()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    FormFixture f;
    const QFont font = control(f.form(), name)->font();
    // family() returns the name that was asked for, not the font the platform found, so the row
    // passes where the face is not installed.
    QCOMPARE(font.family(), face);
    // pixelSize() is -1 for a font whose size was set in points, so this also checks how the size
    // was set.
    QCOMPARE(font.pixelSize(), height);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
}

void FormLayoutTest::speedButtonsAndSelectors()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    // The hex values are 0xRRGGBB: 0x00FF00 is green, 0xFFFF00 yellow, 0x000080 navy and 0x800000
    // maroon.
    QCOMPARE(w.lbTitle->fontColor(), QColor(0x00FF00));
    QCOMPARE(w.lbTitle->color(), QColor(Qt::black));
    QCOMPARE(w.lbTrack->fontColor(), QColor(0x00FF00));
    QCOMPARE(w.lbTrack->color(), QColor(Qt::black));
    QCOMPARE(w.lbTime->fontColor(), QColor(0xFFFF00));
    QVERIFY(w.lbTime->transparent());
    QVERIFY(!w.lCopyright->isEnabled());
    QVERIFY(!w.lCopyright->caption().isEmpty());
    QCOMPARE(w.cbRepeat->palette().color(QPalette::WindowText), QColor(0x000080));
    QVERIFY(!w.cbRepeat->isChecked());
    for (ui::SpeedButton* b : {w.btPlay, w.btOpen, w.btSave, w.btAdd, w.btStop, w.btPause}) {
        QCOMPARE(b->fontColor(), QColor(0x800000));
        QVERIFY(!b->down());
        // A click on a button must not take the focus from the grid or a selector, and Tab must
        // pass the buttons by.
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }
    // Play and Pause share group 1 and may both be up; Stop, in group 0, is not grouped with them.
    QCOMPARE(w.btPlay->groupIndex(), 1);
    QCOMPARE(w.btPause->groupIndex(), 1);
    QVERIFY(w.btPlay->allowAllUp() && w.btPause->allowAllUp());
    QCOMPARE(w.btStop->groupIndex(), 0);
    // The selector counts from 0 and the slots from 1, so positions 0 to 49 stand for slots 1 to
    // 50.
    QCOMPARE(w.sc_Track->max(), 49);
    QCOMPARE(w.scTime->max(), 100);
    QCOMPARE(w.sc_Track->pageStep(), 1);
    // Tag holds the slot number of the current track, so it starts at 1 to agree with the grid's
    // row below.
    QCOMPARE(w.Player->Tag, 1);
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.Timer1->interval(), 100);
    // Row 0 is the header and column 0 the index column, so cell (1, 1) is the title of slot 1.
    QCOMPARE(w.Title->row(), 1);
    QCOMPARE(w.Title->column(), 1);
    QCOMPARE(w.Title->columnWidth(0), 20);
    QCOMPARE(w.Title->columnWidth(1), 362);
    QCOMPARE(w.Title->font().pixelSize(), 13);
}

// The window keeps its starting size here, so the grid takes the focus even while its height is 0.
void FormLayoutTest::focusGoesToTheGridThenTheSelectors()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    w.activateWindow();
    // Activation may arrive later through the event loop, so the test waits for the focus before
    // it sends the first Tab.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Title));
    // The list ends with the grid again: four Tabs go full circle, which shows that there is no
    // fifth stop.
    for (QWidget* next : std::initializer_list<QWidget*>{w.sc_Track, w.cbRepeat, w.scTime, w.Title}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void FormLayoutTest::popupMenuItems()
{
    FormFixture f;
    QStringList items;
    for (QAction* item : f.form().Popup->actions()) {
        // Separators have no text of their own to compare, so "-" stands for them and their places
        // are checked too.
        items << (item->isSeparator() ? "-" : item->text());
        QVERIFY(item->shortcut().isEmpty());
    }
    // QAction::text() returns the text with its escapes, so the doubled ampersand is what the menu
    // shows as a single one.
    QCOMPARE(items,
             QStringList({QString::fromUtf8("曲名リストを開く..."),
                          QString::fromUtf8("曲名リストを保存する..."), "-", QString::fromUtf8("曲の追加..."),
                          "-", QString::fromUtf8("Dari && DIZU Roriruの終了")}));
}

// gridHeight is the window's height less 124, but not below 0: 95 gives 0, 125 gives 1 and 300
// gives 176. The last row widens the window to show that width has no effect on it.
void FormLayoutTest::resizeRule_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("gridHeight");
    QTest::newRow("compact") << 503 << 95 << 0;
    QTest::newRow("124: no height yet") << 503 << 124 << 0;
    QTest::newRow("125: one pixel") << 503 << 125 << 1;
    QTest::newRow("300") << 503 << 300 << 176;
    QTest::newRow("300, 100 wider") << 603 << 300 << 176;
}

// Outer sizes, frame included (the offscreen platform draws a thin frame).
void FormLayoutTest::resizeRule()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, gridHeight);
    FormFixture f;
    ui::TForm1& w = f.form();
    ui::setOuterBounds(w, QRect(194, 136, width, height));
    QCOMPARE(w.frameGeometry().size(), QSize(width, height));
    // The grid is held to the bottom edge and spans the full width. With a height of 0 it still
    // sits at y = w.height().
    QCOMPARE(w.Title->geometry(), QRect(0, w.height() - gridHeight, w.width(), gridHeight));
    // Column 2 takes what is left after column 1's 362 and a fixed 42: a client width of 503
    // leaves 99.
    QCOMPARE(w.Title->columnWidth(2), w.width() - 362 - 42);
    // Nothing else moves.
    QCOMPARE(w.btPause->geometry(), QRect(404, 20, 89, 25));
    QCOMPARE(w.scTime->geometry(), QRect(206, 74, 283, 14));
}

// Column 2's width comes from the window's width and column 1's, so a drag of its own border has
// no lasting effect.
void FormLayoutTest::columnRuleUndoesADragOfColumnTwo()
{
    FormFixture f;
    // At the starting size the grid has no height, so there would be no header to drag.
    f.form().resize(503, 300);
    const QRect header = f.form().Title->cellRect(2, 0);
    // QRect::right() is the last pixel inside the cell; one further is the border that the drag
    // takes hold of.
    const QPoint border(header.right() + 1, header.center().y());
    // cellRect is in the grid's coordinates and the drag is given in the viewport's, so the
    // viewport's offset is taken off.
    const QPoint viewportBorder = border - f.form().Title->viewport()->pos();
    const int ruled = f.form().Title->columnWidth(2);
    f.dragOnGrid(viewportBorder, viewportBorder - QPoint(40, 0));
    QCOMPARE(f.form().Title->columnWidth(2), ruled);
}

// A drag of column 1 is kept, and column 2 pays for it: 362 + 50 = 412, and 99 - 50 = 49.
void FormLayoutTest::columnRuleFollowsADragOfColumnOne()
{
    FormFixture f;
    f.form().resize(503, 300);
    const QRect header = f.form().Title->cellRect(1, 0);
    const QPoint border = QPoint(header.right() + 1, header.center().y()) - f.form().Title->viewport()->pos();
    const int ruled = f.form().Title->columnWidth(2);
    f.dragOnGrid(border, border + QPoint(50, 0));
    QCOMPARE(f.form().Title->columnWidth(1), 412);
    QCOMPARE(f.form().Title->columnWidth(2), ruled - 50);
}

// A width of 380 leaves 380 - 362 - 42 = -24 for column 2. The column is then not shown, but its
// cells keep their text, and it returns at 99 when the window is 503 wide again.
void FormLayoutTest::columnTwoHiddenWhenTheRuleLeavesItNoWidth()
{
    FormFixture f;
    f.fill(1, "/m/a.wav", "a");
    f.form().resize(380, 300);
    QVERIFY(f.form().Title->columnWidth(2) <= 0);
    QVERIFY(f.form().Title->cellRect(2, 1).isEmpty());
    // The path must be readable while its column is hidden, since the list keeps its file paths in
    // these cells.
    QCOMPARE(f.form().Title->cell(2, 1), std::string("/m/a.wav"));
    f.form().resize(503, 300);
    QCOMPARE(f.form().Title->columnWidth(2), 503 - 362 - 42);
}

void FormLayoutTest::pressedCaptionIsRedUntilTheRelease()
{
    FormFixture f;
    ui::SpeedButton* play = f.form().btPlay;
    QTest::mousePress(play, Qt::LeftButton);
    QCOMPARE(play->fontColor(), QColor(0xFF0000));
    // Released off the button: maroon again, and no click.
    QTest::mouseRelease(play, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(play->fontColor(), QColor(0x800000));
    QVERIFY(!play->down());
    // lbTrack is still blank, which is the sign that Play's handler did not run.
    QCOMPARE(f.form().lbTrack->caption(), QString());
}

void FormLayoutTest::rightClickOnAButtonOpensTheMenuAndClicksNothing()
{
    FormFixture f;
    ui::SpeedButton* stop = f.form().btStop;
    QTest::mousePress(stop, Qt::RightButton);
    QCOMPARE(stop->fontColor(), QColor(0xFF0000));
    QVERIFY(!f.form().Popup->isVisible());  // not on the press
    QTest::mouseRelease(stop, Qt::RightButton);
    QCOMPARE(stop->fontColor(), QColor(0x800000));
    // The menu may open only once the event loop has run, so its appearance is waited for.
    QTRY_VERIFY(f.form().Popup->isVisible());
    QCOMPARE(f.form().lbTrack->caption(), QString());  // Stop's handler did not run
    // An open pop-up holds the mouse and keyboard, so it is closed before the fixture goes.
    f.form().Popup->close();
}

// The list has not been changed, so the window closes with no dialog to answer.
void FormLayoutTest::exitItemClosesTheWindow()
{
    FormFixture f;
    f.form().exit->trigger();
    QVERIFY(!f.form().isVisible());
}

// The close check's failure ends exitClick and shows its box; Qt's close
// must not be left half done by it, or no later request could close.
void FormLayoutTest::exitItemAfterAFailedCloseCheckTriesAgain()
{
    FormFixture f;
    f.fill(1, "/m/a.wav", "A");
    // listModified() gives access to the flag itself. Setting it makes the close check go through
    // saving the list.
    f.listModified() = true;
    // The folder does not exist, so writing the list fails after a name has been chosen.
    f.dialogs.listSave->answer({{"/no such folder/list.mlf"}});
    f.form().exit->trigger();
    QVERIFY(f.form().isVisible());
    // One error box for the failed save, and one information box from the close check itself.
    QCOMPARE(f.dialogs.errors.size(), size_t(1));
    QCOMPARE(f.dialogs.informations.size(), size_t(1));

    // No name this time: the save dialog is cancelled, and the window closes all the same.
    f.dialogs.listSave->answer(std::nullopt);
    f.form().exit->trigger();
    QCOMPARE(f.dialogs.informations.size(), size_t(2));  // the whole check ran again
    QVERIFY(!f.form().isVisible());
}

QTEST_MAIN(FormLayoutTest)
#include "FormLayoutTest.moc"
