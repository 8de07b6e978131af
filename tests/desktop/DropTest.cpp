// Files dropped on the window, as Qt delivers a file manager's drag: media
// files on a slot fill the slots from there as Add does, a single list file
// anywhere opens as Open does, anything else is refused and changes nothing.

#include "FormFixture.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include <fstream>

using playlist::kIndexColumn;
using playlist::kPathColumn;
using playlist::kTitleColumn;
using ui::test::FormFixture;

namespace {

QUrl fileUrl(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

// Tall enough to show the grid, which the window's first size leaves out.
struct Window : FormFixture {
    Window() { form().resize(499, 400); }

    // A drag carrying `urls` enters the window, moves to `at` (in the
    // window's coordinates) and is let go there; whether the window took it.
    bool drop(const QList<QUrl>& urls, QPoint at)
    {
        QMimeData data;
        data.setUrls(urls);
        const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
        QDragEnterEvent enter(at, actions, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form(), &enter);
        if (!enter.isAccepted()) return false;
        QDragMoveEvent move(at, actions, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form(), &move);
        QDropEvent drop(at, actions, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form(), &drop);
        return move.isAccepted() && drop.isAccepted();
    }
    // The centre of a cell of the grid in the window's coordinates.
    QPoint onCell(int column, int slot)
    {
        return form().Title->viewport()->mapTo(&form(), cellCentre(column, slot));
    }
    QPoint onButton(QWidget* button) { return button->geometry().center(); }

    // A title list file holding one slot.
    std::string listFile(const std::string& name, const std::string& title, const std::string& path)
    {
        const std::string file = media.path(name);
        std::ofstream out(file, std::ios::binary);
        out << title << "\r\n" << path << "\r\n";
        for (int line = 3; line <= 100; ++line) out << "\r\n";
        return file;
    }
};

}  // namespace

class DropTest : public QObject {
    Q_OBJECT

private slots:
    // As Add from the slot dropped on: overwritten in the drag's order,
    // numbered, the slot after them selected, the list modified.
    void mediaFilesFillTheSlotsFromTheOneDroppedOn()
    {
        Window w;
        w.fill(11, "/old/path.wav", "old");
        w.clickCell(kTitleColumn, 5);
        const std::string a = w.media.wav("a.wav", 200), b = w.media.wav("b.mid", 200);
        const std::string c = w.media.junk("c.wav");

        QVERIFY(w.drop({fileUrl(a), fileUrl(b), fileUrl(c)}, w.onCell(kPathColumn, 10)));
        const std::string files[] = {a, b, c};
        const char* titles[] = {"a.wav", "b.mid", "c.wav"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.form().Title->cell(kPathColumn, 10 + i), files[i]);
            QCOMPARE(w.form().Title->cell(kTitleColumn, 10 + i), titles[i]);
            QCOMPARE(w.form().Title->cell(kIndexColumn, 10 + i), std::to_string(10 + i));
        }
        QCOMPARE(w.form().Title->row(), 13);
        QCOMPARE(w.form().Player->Tag, 13);
        QVERIFY(w.listModified());
    }

    // The index cell belongs to its slot; the slot dropped on may be the
    // current one, and the one selected after it may already be current.
    void dropOnTheIndexCellAndTheCurrentRow()
    {
        Window w;
        w.clickCell(kTitleColumn, 4);
        QVERIFY(w.drop({fileUrl(w.media.wav("a.wav", 200))}, w.onCell(kIndexColumn, 3)));
        QCOMPARE(w.form().Title->cell(kTitleColumn, 3), std::string("a.wav"));
        QCOMPARE(w.form().Title->cell(kIndexColumn, 3), std::string("3"));
        QCOMPARE(w.form().Title->row(), 4);
        QVERIFY(w.listModified());
    }

    // The same limit as Add: what does not fit below slot 50 is left out and
    // a notice says so.
    void filesBeyondSlot50AreLeftOut()
    {
        Window w;
        QList<QUrl> urls;
        for (const char* name : {"a.wav", "b.wav", "c.wav"}) urls << fileUrl(w.media.wav(name, 200));
        w.form().Title->setRow(50);  // scrolls slot 49 into view
        QVERIFY(w.drop(urls, w.onCell(kTitleColumn, 49)));
        QCOMPARE(w.form().Title->cell(kTitleColumn, 49), std::string("a.wav"));
        QCOMPARE(w.form().Title->cell(kTitleColumn, 50), std::string("b.wav"));
        QCOMPARE(w.form().Title->row(), 50);
        QCOMPARE(w.dialogs.informations.size(), size_t{1});
    }

    // A path's bytes that are no valid UTF-8 (a name written on a Japanese
    // system, or in Latin-1) reach the cells unchanged.
    void pathBytesAreKept_data()
    {
        QTest::addColumn<std::string>("name");
        QTest::newRow("Shift-JIS") << std::string("\x95\x5c.wav");  // 表
        QTest::newRow("Latin-1") << std::string("caf\xe9.wav");
        QTest::newRow("no code page") << std::string("\x80\xff.wav");
    }

    void pathBytesAreKept()
    {
        QFETCH(std::string, name);
        Window w;
        const std::string folder = w.media.path("");
        const std::string file = w.media.junk(name, "RIFF");
        const QUrl url =
            QUrl::fromEncoded("file://" + QUrl::toPercentEncoding(QString::fromStdString(folder), "/") +
                              QByteArray::fromStdString(name).toPercentEncoding());
        QVERIFY(w.drop({url}, w.onCell(kTitleColumn, 1)));
        QCOMPARE(w.form().Title->cell(kPathColumn, 1), file);
        QCOMPARE(w.form().Title->cell(kTitleColumn, 1), name);
    }

    void refusedDropChangesNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a web address") << "web";
        QTest::newRow("a file that is gone") << "gone";
        QTest::newRow("a list file among media files") << "mixed";
        QTest::newRow("media files on the header row") << "header";
        QTest::newRow("media files on a button") << "button";
    }

    void refusedDropChangesNothing()
    {
        QFETCH(QString, what);
        Window w;
        const QUrl media = fileUrl(w.media.wav("a.wav", 200));
        const QPoint slot2 = w.onCell(kTitleColumn, 2);
        QList<QUrl> urls{media};
        QPoint at = slot2;
        if (what == "folder") urls << fileUrl(w.media.path(""));
        if (what == "web") urls << QUrl(QStringLiteral("https://example.org/a.wav"));
        if (what == "gone") urls << fileUrl(w.media.path("gone.wav"));
        if (what == "mixed") urls << fileUrl(w.listFile("list.mlf", "t", "/p.wav"));
        if (what == "header") at = w.onCell(kTitleColumn, 0);
        if (what == "button") at = w.onButton(w.form().btPlay);

        QVERIFY(!w.drop(urls, at));
        QVERIFY(w.form().Title->cell(kPathColumn, 2).empty());
        QVERIFY(!w.listModified());
    }

    // A single list file opens wherever it is dropped, on a slot or not.
    void listFileOpensAsOpenDoes_data()
    {
        QTest::addColumn<bool>("onGrid");
        QTest::newRow("on a button") << false;
        QTest::newRow("on a slot") << true;
    }

    void listFileOpensAsOpenDoes()
    {
        QFETCH(bool, onGrid);
        Window w;
        w.clickCell(kTitleColumn, 7);
        const std::string list = w.listFile("LIST.MLF", "song", "/music/song.wav");
        QVERIFY(w.drop({fileUrl(list)}, onGrid ? w.onCell(kTitleColumn, 7) : w.onButton(w.form().btStop)));
        QCOMPARE(w.form().Title->cell(kTitleColumn, 1), std::string("song"));
        QCOMPARE(w.form().Title->cell(kPathColumn, 1), std::string("/music/song.wav"));
        QCOMPARE(w.form().Title->row(), 1);
        QVERIFY(!w.listModified());
        QVERIFY(w.dialogs.informations.empty());
        QCOMPARE(w.dialogs.listSave->runs, 0);
    }

    // With the list modified: the notice and the save dialog first, as Open
    // gives them; cancelling the save still loads.
    void modifiedListIsOfferedForSavingFirst()
    {
        Window w;
        w.listModified() = true;
        w.dialogs.listSave->answer(std::nullopt);
        const std::string list = w.listFile("list.mlf", "song", "/music/song.wav");
        QVERIFY(w.drop({fileUrl(list)}, w.onButton(w.form().btPlay)));
        QCOMPARE(w.dialogs.informations,
                 std::vector<std::string>{"リスト内容が変更されているので、まずデータのセーブを行います。"});
        QCOMPARE(w.dialogs.listSave->runs, 1);
        QCOMPARE(w.dialogs.listOpen->runs, 0);
        QCOMPARE(w.form().Title->cell(kTitleColumn, 1), std::string("song"));
        QVERIFY(!w.listModified());
    }
};

QTEST_MAIN(DropTest)
#include "DropTest.moc"
