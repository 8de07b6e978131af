// What a screen reader is told of the window: every control named and
// described, the speed buttons as buttons it can press and the latching ones
// checked while down, the labels reading what they show, the title grid as a
// table of the slots whose current cell has the focus.

#include "FormFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QLineEdit>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

using playlist::kPathColumn;
using playlist::kTitleColumn;
using ui::test::FormFixture;

namespace {

QAccessibleInterface* accessible(QObject* control) { return QAccessible::queryAccessibleInterface(control); }

// What an assistive tool is told, as the update handler receives it.
struct Told {
    QObject* object;
    QAccessible::Event type;
    int child;
    bool checkedChanged;
    // A table model change: its first cell in the table's coordinates.
    int firstRow = -1;
    int firstColumn = -1;
    bool operator==(const Told&) const = default;
};

std::vector<Told> told;

void recordEvent(QAccessibleEvent* event)
{
    const bool checked = event->type() == QAccessible::StateChanged &&
                         static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
    Told record{event->object(), event->type(), event->child(), checked};
    if (event->type() == QAccessible::TableModelChanged) {
        const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
        record.firstRow = change->firstRow();
        record.firstColumn = change->firstColumn();
    }
    told.push_back(record);
}

// Accessibility made active as an assistive tool would make it (offscreen
// nothing does), as Qt's own tests do.
void setAccessibilityActive(bool active)
{
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(active);
}

// Records the events from its making to its end, as a bridge would get
// them while a tool listens.
class EventRecorder {
public:
    EventRecorder()
    {
        setAccessibilityActive(true);
        told.clear();
        previous_ = QAccessible::installUpdateHandler(recordEvent);
    }
    ~EventRecorder()
    {
        QAccessible::installUpdateHandler(previous_);
        setAccessibilityActive(false);
    }
    bool saw(const Told& event) const { return std::find(told.begin(), told.end(), event) != told.end(); }
    int count(QAccessible::Event type, QObject* object = nullptr) const
    {
        return int(std::count_if(told.begin(), told.end(), [type, object](const Told& e) {
            return e.type == type && (!object || e.object == object);
        }));
    }

private:
    QAccessible::UpdateHandler previous_ = nullptr;
};

QAccessibleTableInterface* table(FormFixture& w) { return accessible(w.form().Title)->tableInterface(); }

// The child index of a grid cell: cells row by row, header row and index
// column included.
int childOf(int column, int row) { return row * playlist::kColumns + column; }

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasANameAndADescription()
    {
        FormFixture w;
        QList<QWidget*> controls = w.form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls << w.form().Title->editor();
        QVERIFY(controls.size() > 15);
        for (QWidget* control : controls) {
            QAccessibleInterface* a = accessible(control);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), control->metaObject()->className());
            QVERIFY2(!a->text(QAccessible::Description).isEmpty(), qPrintable(a->text(QAccessible::Name)));
        }
    }

    void buttonsAreNamedByTheirFunction()
    {
        FormFixture w;
        const std::pair<ui::SpeedButton*, const char*> buttons[] = {
            {w.form().btPlay, "Play"},      {w.form().btPause, "Pause"},    {w.form().btStop, "Stop"},
            {w.form().btOpen, "Open list"}, {w.form().btSave, "Save list"}, {w.form().btAdd, "Add files"},
        };
        for (const auto& [button, name] : buttons) {
            QCOMPARE(accessible(button)->text(QAccessible::Name), QString::fromUtf8(name));
            // The latching ones read as Qt reads a checkable push button.
            const bool latching = button == w.form().btPlay || button == w.form().btPause;
            QCOMPARE(accessible(button)->role(), latching ? QAccessible::CheckBox : QAccessible::Button);
        }
        QCOMPARE(accessible(w.form().sc_Track)->text(QAccessible::Name), QStringLiteral("Track"));
        QCOMPARE(accessible(w.form().scTime)->text(QAccessible::Name), QStringLiteral("Seek"));
    }

    // The buttons take no keyboard focus: pressing them through the screen
    // reader is a click, latch and handler included.
    void pressingAButtonClicksIt()
    {
        FormFixture w;
        w.fill(1, w.media.wav("one.wav", 1'000));
        QAccessibleInterface* play = accessible(w.form().btPlay);
        QVERIFY(play->state().checkable);
        QVERIFY(!play->state().checked);
        {
            // Not while a message box is open, as for a click.
            QDialog box(&w.form());
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(!w.form().btPlay->down());
        }
        play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(w.form().btPlay->down());
        QVERIFY(w.form().Player->DeviceOpen());
        QVERIFY(play->state().checked);
        QVERIFY(!accessible(w.form().btStop)->state().checkable);
    }

    // Play and Pause share a group: the one going down releases the other,
    // and each latch and release is told as a change of "checked".
    void latchedButtonsReadAsChecked()
    {
        FormFixture w;
        w.fill(1, w.media.wav("one.wav", 1'000));
        ui::SpeedButton* play = w.form().btPlay;
        ui::SpeedButton* pause = w.form().btPause;
        EventRecorder events;
        FormFixture::click(play);
        QVERIFY(accessible(play)->state().checked);
        QVERIFY(events.saw({play, QAccessible::StateChanged, -1, true}));

        told.clear();
        accessible(pause)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(accessible(pause)->state().checkable);
        QVERIFY(accessible(pause)->state().checked);
        QVERIFY(!accessible(play)->state().checked);
        QVERIFY(events.saw({pause, QAccessible::StateChanged, -1, true}));
        QVERIFY(events.saw({play, QAccessible::StateChanged, -1, true}));

        told.clear();
        FormFixture::click(w.form().btStop);
        QVERIFY(!accessible(pause)->state().checked);
        QVERIFY(events.saw({pause, QAccessible::StateChanged, -1, true}));
        QCOMPARE(events.count(QAccessible::StateChanged), 1);
    }

    void gridIsATableOfTheSlots()
    {
        FormFixture w;
        w.fill(3, "/music/three.wav", "Three");
        QAccessibleInterface* grid = accessible(w.form().Title);
        QCOMPARE(grid->role(), QAccessible::Table);
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Title list"));
        QAccessibleTableInterface* rows = grid->tableInterface();
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), 50);
        QCOMPARE(rows->columnCount(), 2);
        QCOMPARE(rows->columnDescription(0), QStringLiteral("曲名"));
        QCOMPARE(rows->columnDescription(1), QStringLiteral("ファイル名"));
        QVERIFY(!rows->cellAt(50, 0));
        QVERIFY(!rows->cellAt(0, 2));

        QAccessibleInterface* path = rows->cellAt(2, 1);
        QCOMPARE(path->role(), QAccessible::Cell);
        QCOMPARE(path->text(QAccessible::Name), QStringLiteral("/music/three.wav"));
        QCOMPARE(rows->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("Three"));
        QAccessibleTableCellInterface* cell = path->tableCellInterface();
        QCOMPARE(cell->rowIndex(), 2);
        QCOMPARE(cell->columnIndex(), 1);
        QCOMPARE(cell->table(), grid);
        QCOMPARE(path->parent(), grid);
        QCOMPARE(grid->indexOfChild(path), childOf(kPathColumn, 3));
        QCOMPARE(grid->child(childOf(kPathColumn, 3)), path);

        const QList<QAccessibleInterface*> columnHeader = cell->columnHeaderCells();
        QCOMPARE(columnHeader.size(), 1);
        QCOMPARE(columnHeader[0]->role(), QAccessible::ColumnHeader);
        QCOMPARE(columnHeader[0]->text(QAccessible::Name), QStringLiteral("ファイル名"));
        const QList<QAccessibleInterface*> rowHeader = cell->rowHeaderCells();
        QCOMPARE(rowHeader.size(), 1);
        QCOMPARE(rowHeader[0]->role(), QAccessible::RowHeader);
        QCOMPARE(rowHeader[0]->text(QAccessible::Name), QStringLiteral("3"));
        QCOMPARE(rows->rowDescription(2), QStringLiteral("3"));
        // An empty slot shows no number.
        QCOMPARE(rows->rowDescription(3), QString());
        QCOMPARE(grid->childAt(path->rect().center().x(), path->rect().center().y()), path);
    }

    // A cell reads as the grid shows it: decoded for display, and a long
    // one only as far as its column shows it.
    void cellsReadAsTheGridShowsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("Café") << QStringLiteral("Café");
        QTest::newRow("Shift-JIS") << QByteArray("\x83\x65\x83\x58\x83\x67") << QStringLiteral("テスト");
        QTest::newRow("invalid byte") << QByteArray("a\xff") << QStringLiteral("a\uFFFD");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void cellsReadAsTheGridShowsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        FormFixture w;
        w.form().Title->setCell(kTitleColumn, 7, bytes.toStdString());
        QCOMPARE(table(w)->cellAt(6, 0)->text(QAccessible::Name), shown);
    }
    void aLongCellReadsAsFarAsItShows()
    {
        FormFixture w;
        const QString whole(200'000, u'x');
        w.form().Title->setCell(kTitleColumn, 1, whole.toStdString());
        const QString read = table(w)->cellAt(0, 0)->text(QAccessible::Name);
        QVERIFY(read.size() < 1'000);
        QVERIFY(whole.startsWith(read));
        QVERIFY(w.form().Title->fontMetrics().horizontalAdvance(read) >
                w.form().Title->columnWidth(kTitleColumn) - 2);
        // A hidden column shows nothing.
        w.form().Title->setColumnWidth(kTitleColumn, 0);
        QCOMPARE(table(w)->cellAt(0, 0)->text(QAccessible::Name), QString());
        QVERIFY(table(w)->cellAt(0, 0)->state().invisible);
    }

    // The current cell has the focus and its row is the selected one; each
    // move is told as the selection leaving one row for the other and the
    // focus going to the new cell.
    void currentCellHasTheFocusAndItsRowIsSelected()
    {
        FormFixture w;
        ui::TitleGrid* grid = w.form().Title;
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        QAccessibleTableInterface* rows = table(w);
        QVERIFY(rows->isRowSelected(0));
        QCOMPARE(accessible(grid)->focusChild(), rows->cellAt(0, 0));

        EventRecorder events;
        w.clickCell(kPathColumn, 4);
        QCOMPARE(rows->selectedRows(), QList<int>{3});
        QCOMPARE(rows->selectedRowCount(), 1);
        QVERIFY(rows->isRowSelected(3));
        QVERIFY(!rows->isRowSelected(0));
        QCOMPARE(rows->selectedCells(),
                 (QList<QAccessibleInterface*>{rows->cellAt(3, 0), rows->cellAt(3, 1)}));
        QAccessibleInterface* current = rows->cellAt(3, 1);
        QVERIFY(current->state().focused);
        QVERIFY(current->state().selected);
        QVERIFY(rows->cellAt(3, 0)->state().selected);
        QVERIFY(!rows->cellAt(3, 0)->state().focused);
        QVERIFY(!rows->cellAt(0, 0)->state().selected);
        QCOMPARE(accessible(grid)->focusChild(), current);
        for (int column : {kTitleColumn, kPathColumn}) {
            QVERIFY(events.saw({grid, QAccessible::SelectionRemove, childOf(column, 1), false}));
            QVERIFY(events.saw({grid, QAccessible::SelectionAdd, childOf(column, 4), false}));
        }
        QVERIFY(events.saw({grid, QAccessible::Focus, childOf(kPathColumn, 4), false}));

        // Left stays in the row: the focus moves, the selection does not.
        told.clear();
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(told, (std::vector<Told>{{grid, QAccessible::Focus, childOf(kPathColumn, 4), false},
                                          {grid, QAccessible::Focus, childOf(kTitleColumn, 4), false}}));
        // The program choosing a slot moves them too.
        told.clear();
        grid->setRow(9);
        QVERIFY(rows->isRowSelected(8));
        QVERIFY(events.saw({grid, QAccessible::SelectionAdd, childOf(kTitleColumn, 9), false}));
        QVERIFY(events.saw({grid, QAccessible::Focus, childOf(kTitleColumn, 9), false}));
    }

    // Without the focus no cell has it, and coming back tells which one:
    // the cell's focus event follows the one Qt sends for the grid.
    void theFocusComingBackIsTold()
    {
        FormFixture w;
        ui::TitleGrid* grid = w.form().Title;
        w.form().cbRepeat->setFocus();
        QTRY_VERIFY(w.form().cbRepeat->hasFocus());
        QVERIFY(!accessible(grid)->focusChild());
        QVERIFY(!table(w)->cellAt(0, 0)->state().focused);
        EventRecorder events;
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        // After the grid's own, so that the cell is what keeps the focus.
        QTRY_VERIFY(!told.empty() &&
                    told.back() == (Told{grid, QAccessible::Focus, childOf(kTitleColumn, 1), false}));
        QVERIFY(events.saw({grid, QAccessible::Focus, -1, false}));
    }

    // The cell that had the focus is told focused once more just before the
    // focus goes elsewhere in the window (another cell, another control, the
    // opening editor), so that the desktop's bridge, which tells a focus-lost
    // only to the object it last told focused, tells it to the cell even when
    // no tool listened as the cell took the focus.
    void theCellLosingTheFocusIsToldFirst()
    {
        FormFixture w;
        ui::TitleGrid* grid = w.form().Title;
        w.form().cbRepeat->setFocus();
        QTRY_VERIFY(w.form().cbRepeat->hasFocus());
        grid->setFocus();  // the first cell takes the focus while no tool listens
        QTRY_VERIFY(grid->hasFocus());
        QCoreApplication::processEvents();
        EventRecorder events;
        const auto focusOf = [](QObject* object, int child) {
            return std::find(told.begin(), told.end(), Told{object, QAccessible::Focus, child, false}) -
                   told.begin();
        };
        const auto toldBefore = [&](int row, QObject* next, int nextChild) {
            const auto old = focusOf(grid, childOf(kTitleColumn, row));
            QVERIFY2(old < qsizetype(told.size()), "the cell losing the focus is not told");
            QVERIFY(old < focusOf(next, nextChild));
        };

        QTest::keyClick(grid, Qt::Key_Down);
        toldBefore(1, grid, childOf(kTitleColumn, 2));
        QVERIFY(!table(w)->cellAt(0, 0)->state().focused);
        QVERIFY(table(w)->cellAt(1, 0)->state().focused);

        told.clear();
        w.form().cbRepeat->setFocus();
        QTRY_VERIFY(w.form().cbRepeat->hasFocus());
        toldBefore(2, w.form().cbRepeat, -1);

        told.clear();
        grid->setFocus();
        QTRY_VERIFY(events.saw({grid, QAccessible::Focus, childOf(kTitleColumn, 2), false}));
        told.clear();
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(grid->editing());
        toldBefore(2, grid->editor(), -1);
    }

    // The editor opening takes the focus, and tools are told so.
    void theOpeningEditorIsAnnounced()
    {
        FormFixture w;
        ui::TitleGrid* grid = w.form().Title;
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        EventRecorder events;
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(grid->editing());
        QLineEdit* editor = grid->editor();
        QVERIFY(events.saw({editor, QAccessible::Focus, -1, false}));
        QCOMPARE(accessible(grid)->focusChild(), accessible(editor));
        QCOMPARE(accessible(editor)->text(QAccessible::Name), QStringLiteral("Cell editor"));
    }

    // An edit or a row move is told as the cells' data changing.
    void changedCellsAreTold()
    {
        FormFixture w;
        EventRecorder events;
        w.form().Title->setCell(kPathColumn, 5, "/music/five.wav");
        QCOMPARE(told,
                 (std::vector<Told>{{w.form().Title, QAccessible::TableModelChanged, -1, false, 4, 1}}));
        QCOMPARE(table(w)->cellAt(4, 1)->text(QAccessible::Name), QStringLiteral("/music/five.wav"));
    }

    // Each change of a label's text is told as a change of its name, once,
    // so that a tool that caches names reads what the label shows; a tick
    // that leaves the time as it was tells nothing.
    void labelsTellEachChangeOfTheirText()
    {
        FormFixture w;
        ui::TForm1& f = w.form();
        w.fill(1, w.media.wav("one.wav", 5'000), "One");
        EventRecorder events;
        const auto tick = [&f] { f.Timer1Timer(f.Timer1); };
        const auto names = [&events](ui::TextLabel* label) {
            return events.count(QAccessible::NameChanged, label);
        };

        FormFixture::click(f.btPlay);
        QCOMPARE(names(f.lbTrack), 1);  // "Playing: 1"
        QCOMPARE(names(f.lbTitle), 1);  // "1:One"
        tick();
        const QString start = f.lbTime->caption();
        told.clear();
        tick();
        QCOMPARE(f.lbTime->caption(), start);
        QCOMPARE(names(f.lbTime), 0);
        std::vector<float> frames(2 * 4800);
        while (f.Player->Position() < 1'100) w.output->pull(frames.data(), 4800);
        tick();
        tick();
        QVERIFY(f.lbTime->caption() != start);
        QCOMPARE(names(f.lbTime), 1);
        QCOMPARE(accessible(f.lbTime)->text(QAccessible::Name),
                 QStringLiteral("Time: ") + f.lbTime->caption());

        // Another slot selected while one plays: the title changes, the track label does not.
        told.clear();
        w.gestures().selectTrack(2);
        QCOMPARE(names(f.lbTitle), 1);
        QCOMPARE(names(f.lbTrack), 0);
        told.clear();
        FormFixture::click(f.btStop);
        QCOMPARE(names(f.lbTrack), 1);  // "Track no: 2"
        QCOMPARE(names(f.lbTitle), 0);
    }

    // The window is a frame to assistive tools, as a main window is.
    void theWindowIsAFrame()
    {
        FormFixture w;
        QCOMPARE(accessible(&w.form())->role(), QAccessible::Window);
    }

    // A label's name says what it is and what it shows now.
    void labelsReadWhatTheyShow()
    {
        FormFixture w;
        QTRY_COMPARE(w.form().lbTime->caption(), QStringLiteral("--:--:--"));
        QCOMPARE(accessible(w.form().lbTime)->text(QAccessible::Name), QStringLiteral("Time: --:--:--"));
        QCOMPARE(accessible(w.form().lbTime)->role(), QAccessible::StaticText);
        w.form().lCopyright->setCaption(QStringLiteral("A && B"));
        QCOMPARE(accessible(w.form().lCopyright)->text(QAccessible::Name),
                 QStringLiteral("Copyright: A & B"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
