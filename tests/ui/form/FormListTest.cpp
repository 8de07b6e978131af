// The title list in the window: when the grid's click renumbers and
// selects, edits and ListModified, a row move, Add.

#include "FormFixture.h"
#include "ui/controls/CellText.h"

#include <QLineEdit>
#include <QtTest>

#include <functional>

using ui::test::FormFixture;

namespace {

using Gesture = std::function<void(FormFixture&)>;

// The index column of rows 1 to `rows`.
QStringList indexColumn(ui::TForm1& w, int rows)
{
    // The cells are read as stored, so blank and stale numbers show up in the result. Row 0 is the
    // header and is left out.
    QStringList index;
    for (int row = 1; row <= rows; ++row) index << QString::fromStdString(w.Title->cell(0, row));
    return index;
}

// The focus widget is looked up at each call, so a key sent after F2 goes to whatever F2 gave the
// focus to.
void key(Qt::Key pressed) { QTest::keyClick(QApplication::focusWidget(), pressed); }

}  // namespace

// Needed for addColumn and QFETCH to carry a std::function. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Gesture)

class FormListTest : public QObject {
    Q_OBJECT
private slots:
    void gridClickRenumbersAndSelects_data();
    void gridClickRenumbersAndSelects();
    void selectorMovesTheSelection();
    void editsMarkTheListModified_data();
    void editsMarkTheListModified();
    void rowMoveOfSlotTwoOntoSlotFive();
    void addFillsFromTheCurrentRowAndSelectsTheNext();
    void addCancelledChangesNothing();
    void addStopsAtSlotFifty_data();
    void addStopsAtSlotFifty();
    void titlesShowAsPlainText();
};

// Slot 3 is filled but its index cell is stale, slot 9 is empty but holds a
// number: only TitleClick's renumbering puts both right.
void FormListTest::gridClickRenumbersAndSelects_data()
{
    // `clicked` tells whether the gesture must run the grid's click handler, and `row` is the
    // current row afterwards.
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<int>("row");
    QTest::newRow("press on a title") << Gesture([](FormFixture& f) { f.clickCell(1, 4); }) << true << 4;
    QTest::newRow("press on a path") << Gesture([](FormFixture& f) { f.clickCell(2, 2); }) << true << 2;
    QTest::newRow("press on the current cell")
        << Gesture([](FormFixture& f) { f.clickCell(1, 1); }) << true << 1;
    // The header and the index column take presses without changing the current cell, so there is
    // no click and row 1 stays.
    QTest::newRow("press on the header row")
        << Gesture([](FormFixture& f) { f.clickCell(1, 0); }) << false << 1;
    QTest::newRow("press on an index cell")
        << Gesture([](FormFixture& f) { f.clickCell(0, 3); }) << false << 1;
    // The move stays within rows 4 to 6, so the cells checked in rows 3 and 9 are not shifted by
    // it.
    QTest::newRow("row moved") << Gesture([](FormFixture& f) {
        f.dragOnGrid(f.cellCentre(0, 4), f.cellCentre(0, 6));
    }) << false << 1;
    // Only the header lies above slot 1, so the selection cannot move and no click follows. Down,
    // in the next row, does move it and counts as a click.
    QTest::newRow("Up on slot 1") << Gesture([](FormFixture& f) {
        f.form().Title->setFocus();
        key(Qt::Key_Up);
    }) << false << 1;
    QTest::newRow("Down from slot 1") << Gesture([](FormFixture& f) {
        f.form().Title->setFocus();
        key(Qt::Key_Down);
    }) << true << 2;
}

void FormListTest::gridClickRenumbersAndSelects()
{
    QFETCH(Gesture, gesture);
    QFETCH(bool, clicked);
    QFETCH(int, row);
    FormFixture f;
    ui::TForm1& w = f.form();
    // The drag and the presses need rows on screen: a height of 400 gives the grid 276 pixels.
    w.resize(503, 400);
    f.fill(1, "/m/one.wav", "one");
    w.Title->setCell(2, 3, " ");  // a lone blank fills a slot
    w.Title->setCell(0, 9, "9");
    gesture(f);
    QCOMPARE(w.Title->row(), row);
    // Renumbering goes by the path column: row 3 has a path and gets "3", while row 9 has none and
    // loses its "9".
    QCOMPARE(w.Title->cell(0, 3), std::string(clicked ? "3" : ""));
    QCOMPARE(w.Title->cell(0, 9), std::string(clicked ? "" : "9"));
    // lbTitle is blank until a track is selected, so it shows whether the click handler ran.
    QCOMPARE(w.lbTitle->caption().isEmpty(), !clicked);
    if (clicked) {
        // For a press in row 4 the selector goes to 3, Tag to 4 and the label to "Track no: 4".
        QCOMPARE(w.sc_Track->position(), row - 1);
        QCOMPARE(w.Player->Tag, row);
        QCOMPARE(w.lbTrack->caption(), "Track no: " + QString::number(row));
    }
}

void FormListTest::selectorMovesTheSelection()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    f.fill(2, "/m/two.wav", "two");
    w.sc_Track->setFocus();
    QTest::keyClick(w.sc_Track, Qt::Key_Right);
    QCOMPARE(w.sc_Track->position(), 1);
    // The caption is the slot number, a colon and the title; an empty title leaves just the number
    // and colon, as in "50:" below.
    QCOMPARE(w.lbTitle->caption(), QString("2:two"));
    QCOMPARE(w.lbTrack->caption(), QString("Track no: 2"));
    QCOMPARE(w.lbTrack->fontColor(), QColor(0x00FF00));
    QCOMPARE(w.Player->Tag, 2);
    QCOMPARE(w.Title->row(), 2);
    // End goes to position 49, which is slot 50, the last one.
    QTest::keyClick(w.sc_Track, Qt::Key_End);
    QCOMPARE(w.Title->row(), 50);
    QCOMPARE(w.lbTitle->caption(), QString("50:"));
    QTest::keyClick(w.sc_Track, Qt::Key_Right);  // stops at the end
    QCOMPARE(w.Player->Tag, 50);
}

void FormListTest::editsMarkTheListModified_data()
{
    QTest::addColumn<Gesture>("edit");
    QTest::addColumn<std::string>("title");
    // The focus widget is looked up once, so all three letters are sent to the same widget. The
    // typed text must replace "one", not extend it.
    QTest::newRow("typed") << Gesture([](FormFixture&) {
        QTest::keyClicks(QApplication::focusWidget(), "new");
    }) << std::string("new");
    // Opening and closing the editor marks the list as modified even though the text is the same.
    QTest::newRow("opened and closed unchanged") << Gesture([](FormFixture&) {
        key(Qt::Key_F2);
        key(Qt::Key_Return);
    }) << std::string("one");
    // A single Backspace empties the three-letter title, so the editor must open with its text
    // selected. No Return follows: the cell has to change while the editor is still open.
    QTest::newRow("erased") << Gesture([](FormFixture&) {
        key(Qt::Key_F2);
        key(Qt::Key_Backspace);
    }) << std::string();
}

void FormListTest::editsMarkTheListModified()
{
    QFETCH(Gesture, edit);
    QFETCH(std::string, title);
    FormFixture f;
    ui::TForm1& w = f.form();
    w.resize(503, 300);
    f.fill(1, "/m/one.wav", "one");
    w.Title->setFocus();
    // Filling the slot must leave the flag unset, or the check after the edit would prove nothing.
    QVERIFY(!f.listModified());
    edit(f);
    QVERIFY(f.listModified());
    QCOMPARE(w.Title->cell(1, 1), title);
}

void FormListTest::rowMoveOfSlotTwoOntoSlotFive()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    w.resize(503, 300);
    for (int slot = 1; slot <= 6; ++slot) f.fill(slot, "/m/" + std::to_string(slot) + ".wav");
    // The click numbers all six rows and makes slot 2 the current track before the move.
    f.clickCell(1, 2);
    f.dragOnGrid(f.cellCentre(0, 2), f.cellCentre(0, 5));
    // The numbers travel with their rows: slot 2 lands on 5 and the old 3, 4 and 5 each go up by
    // one. A move does not renumber.
    QCOMPARE(indexColumn(w, 6), QStringList({"1", "3", "4", "5", "2", "6"}));
    QCOMPARE(w.Title->cell(2, 5), std::string("/m/2.wav"));
    // The grid's current row follows the moved row, unlike the selector and Tag below.
    QCOMPARE(w.Title->row(), 5);
    // The selector, the labels and the current track keep their values.
    QCOMPARE(w.sc_Track->position(), 1);
    QCOMPARE(w.Player->Tag, 2);
    QCOMPARE(w.lbTitle->caption(), QString("2:"));
    // A reordered list is a changed list.
    QVERIFY(f.listModified());
    // The next click puts the index column back in order from the rows' new places.
    f.clickCell(1, 1);
    QCOMPARE(indexColumn(w, 6), QStringList({"1", "2", "3", "4", "5", "6"}));
}

void FormListTest::addFillsFromTheCurrentRowAndSelectsTheNext()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    w.resize(503, 300);
    // Slot 6 lies in the way of the second file, to show that Add overwrites a filled slot and
    // does not skip it.
    f.fill(6, "/old/six.wav", "six");
    f.gestures().selectTrack(5);
    // The names are out of alphabetical order on purpose: they must go into the grid as the dialog
    // returned them.
    f.dialogs.addFile->answer({{"/m/c.wav", "/m/a.mid", "/m/b.wav"}});
    FormFixture::click(w.btAdd);
    QCOMPARE(f.dialogs.addFile->runs, 1);
    QCOMPARE(w.Title->cell(2, 5), std::string("/m/c.wav"));
    // The title of an added file is its name without the folder.
    QCOMPARE(w.Title->cell(1, 5), std::string("c.wav"));
    QCOMPARE(w.Title->cell(2, 6), std::string("/m/a.mid"));
    QCOMPARE(w.Title->cell(1, 6), std::string("a.mid"));
    QCOMPARE(w.Title->cell(2, 7), std::string("/m/b.wav"));
    // Slots 5 to 7 were filled and have numbers; 1 to 4 and 8 are empty and have none.
    QCOMPARE(indexColumn(w, 8), QStringList({"", "", "", "", "5", "6", "7", ""}));
    QCOMPARE(w.Title->row(), 8);
    QCOMPARE(w.lbTitle->caption(), QString("8:"));
    QVERIFY(f.listModified());
}

void FormListTest::addCancelledChangesNothing()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    // std::nullopt stands for a cancelled dialog.
    f.dialogs.addFile->answer(std::nullopt);
    // Separators count as actions: 0 is open, 1 save, 2 a separator and 3 add. An item put in
    // above this one shifts the index.
    w.Popup->actions()[3]->trigger();  // 曲の追加...
    QCOMPARE(f.dialogs.addFile->runs, 1);
    QCOMPARE(w.Title->cell(2, 1), std::string());
    QCOMPARE(w.lbTitle->caption(), QString());
    QVERIFY(!f.listModified());
}

// Slots run out at 50, so lastAdded is row + files - 1 but at most 50, and leftOut is the rest.
// From 49, three files would reach 51: two fit and one is left out.
void FormListTest::addStopsAtSlotFifty_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("lastAdded");
    QTest::addColumn<int>("leftOut");
    QTest::newRow("ending on 49") << 47 << 3 << 49 << 0;
    QTest::newRow("ending on 50") << 48 << 3 << 50 << 0;
    QTest::newRow("one past") << 49 << 3 << 50 << 1;
    QTest::newRow("on slot 50") << 50 << 2 << 50 << 1;
}

void FormListTest::addStopsAtSlotFifty()
{
    QFETCH(int, row);
    QFETCH(int, files);
    QFETCH(int, lastAdded);
    QFETCH(int, leftOut);
    FormFixture f;
    ui::TForm1& w = f.form();
    f.gestures().selectTrack(row);
    std::vector<std::string> chosen;
    for (int i = 0; i < files; ++i) chosen.push_back("/m/" + std::to_string(i) + ".wav");
    f.dialogs.addFile->answer(chosen);
    FormFixture::click(w.btAdd);
    QVERIFY(f.dialogs.errors.empty());
    for (int slot = row; slot <= lastAdded; ++slot) {
        // File 0 goes to the starting row, so slot - row is the index into the chosen names.
        QCOMPARE(w.Title->cell(2, slot), chosen[slot - row]);
        QCOMPARE(w.Title->cell(0, slot), std::to_string(slot));
    }
    // Add selects the slot after the last one filled, but there is no slot 51: 49 gives 50, and 50
    // stays 50.
    QCOMPARE(w.Title->row(), std::min(lastAdded + 1, 50));
    QVERIFY(w.Player->Tag >= 1 && w.Player->Tag <= 50);
    QCOMPARE(w.lbTrack->caption(), "Track no: " + QString::number(w.Player->Tag));
    QVERIFY(f.listModified());
    // The comparison becomes 1 or 0: one box if files were left out, otherwise none. Only in the
    // first case is there an informations[0] to read.
    QCOMPARE(f.dialogs.informations.size(), size_t(leftOut > 0));
    if (leftOut > 0)
        QVERIFY(f.dialogs.informations[0].find(std::to_string(leftOut) + " 個") != std::string::npos);
}

// A title that looks like markup must keep its tags as ordinary characters, both in the label and
// in the grid's text.
void FormListTest::titlesShowAsPlainText()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    f.fill(1, "/m/a.wav", "<b>x</b>");
    f.clickCell(1, 1);
    QCOMPARE(w.lbTitle->caption(), QString("1:<b>x</b>"));
    QCOMPARE(ui::displayText(w.Title->cell(1, 1)), QString("<b>x</b>"));
}

QTEST_MAIN(FormListTest)
#include "FormListTest.moc"
