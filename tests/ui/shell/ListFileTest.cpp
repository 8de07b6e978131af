// Open and Save through the real window: the list file's bytes, what a load
// does to the grid and the selection, the save offered before a modified list
// is replaced, the failures, and playback going on during a load.

#include "playlist/ListFile.h"
#include "FormFixture.h"
#include "ShellFolder.h"
#include "ui/platform/QtDialogs.h"

#include <QtTest>

#include <unistd.h>
#include <vector>

using ui::test::crlfLines;
using ui::test::FormFixture;
using ui::test::ShellFolder;

namespace {

// The notice Open shows before its save dialog when the list is modified. The tests compare it
// whole with what the dialogs recorded.
const char* const kSaveFirst = "リスト内容が変更されているので、まずデータのセーブを行います。";

// The non-empty slots a list should hold; every other slot is empty.
struct Slot {
    // Counted from 1, like the grid's rows, since row 0 holds the column headings.
    int slot;
    std::string title;
    std::string path;
};
using Slots = std::vector<Slot>;

// Every slot of the grid against `expected`, the index column by the
// numbering rule.
void compareSlots(ui::TForm1& form, const Slots& expected)
{
    // Goes through all the slots, not just the expected ones, so a row left over from an earlier
    // list fails too. A failing QCOMPARE returns from this helper only: the calling test goes on
    // to its next line, though it is already marked as failed.
    for (int n = 1; n <= playlist::kSlots; ++n) {
        Slot want{n, "", ""};
        // A slot that `expected` does not name keeps the two empty strings; if a slot is named
        // twice, the later entry counts.
        for (const Slot& s : expected)
            if (s.slot == n) want = s;
        QCOMPARE(form.Title->cell(playlist::kTitleColumn, n), want.title);
        QCOMPARE(form.Title->cell(playlist::kPathColumn, n), want.path);
        // A slot shows its number only when it has a path. Slot 3 with a title alone has an empty
        // index cell, while slot 2 with the path " " shows "2".
        QCOMPARE(form.Title->cell(playlist::kIndexColumn, n),
                 want.path.empty() ? std::string() : std::to_string(n));
    }
}

// Slots 1 to 50 all filled, slot 5 selected: what a load must replace.
void fillEverySlot(FormFixture& f)
{
    // Slot 7, for example, gets the path "/old/7.wav" and the title "old". Row 5 is selected
    // because a load moves the selection to row 1, and starting there would hide a missing reset.
    for (int n = 1; n <= playlist::kSlots; ++n) f.fill(n, "/old/" + std::to_string(n) + ".wav", "old");
    f.form().Title->setRow(5);
}

// Twenty lines, then what follows them.
std::string tenSlotsThen(const std::string& rest)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= 10; ++n) {
        lines.push_back("T" + std::to_string(n));
        lines.push_back("P" + std::to_string(n));
    }
    return crlfLines(lines) + rest;
}

Slots tenSlots()
{
    // What the twenty lines of tenSlotsThen load as: T1 and P1 in slot 1, up to T10 and P10 in
    // slot 10. The two helpers must be changed together.
    Slots filled;
    for (int n = 1; n <= 10; ++n) filled.push_back({n, "T" + std::to_string(n), "P" + std::to_string(n)});
    return filled;
}

}  // namespace

// Lets addColumn and QFETCH carry the expected slots in a QVariant. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Slots)

class ListFileTest : public QObject {
    Q_OBJECT
private slots:
    void loadThenSaveKeepsEveryByte();
    void loadReplacesTheListAndSelectsSlot1_data();
    void loadReplacesTheListAndSelectsSlot1();
    void failedLoadChangesOnlyWhatWasRead_data();
    void failedLoadChangesOnlyWhatWasRead();
    void openWithAModifiedListOffersTheSaveFirst();
    void failingSaveEndsOpenBeforeItsDialog();
    void saveReplacesTheFileAsNamedWithoutAsking();
    void cancelledSaveWritesNothing();
    void loadingWhileATrackPlaysLeavesItPlaying();
    void realSaveDialogOffersTheLoadedFile();
};

void ListFileTest::loadThenSaveKeepsEveryByte()
{
    // Declared before the form, so it is destroyed after it and the settings folder stays
    // redirected for the form's whole life.
    ShellFolder folder;
    // Shift-JIS bytes (表 is 95 5C), a lone LF inside a title, a path of one
    // blank (a filled slot), a title without a path, trailing blanks.
    std::vector<std::string> lines(100);
    lines[0] = "\x95\x5c\x8e\xa6 song";
    lines[1] = "/music/\x95\x5c.mid";
    lines[2] = "two\nlines";
    lines[3] = " ";
    lines[4] = "title only";
    lines[98] = "last ";
    lines[99] = "/music/last.wav";
    // All hundred lines are written, the empty ones too, because a save writes two lines for each
    // slot whether it is filled or not. A shorter file could load the same way and still differ
    // from the copy.
    const std::string original = folder.write("original.mlf", crlfLines(lines));

    FormFixture f;
    // The answer is set before the click, since the click runs the dialog. The braces hold one
    // chosen name; std::nullopt stands for a cancelled dialog.
    f.dialogs.listOpen->answer({{original}});
    FormFixture::click(f.form().btOpen);
    compareSlots(
        f.form(),
        {{1, lines[0], lines[1]}, {2, lines[2], lines[3]}, {3, lines[4], ""}, {50, lines[98], lines[99]}});
    QCOMPARE(f.dialogs.listSave->FileName(), original);  // the next save offers the loaded file

    const std::string copy = folder.path("copy.mlf");
    f.dialogs.listSave->answer({{copy}});
    FormFixture::click(f.form().btSave);
    // A copy that was never written would read as "(missing)" and so differ from the original.
    QCOMPARE(ShellFolder::bytes(copy), ShellFolder::bytes(original));
    QVERIFY(f.dialogs.errors.empty());
    QVERIFY(f.dialogs.informations.empty());
}

void ListFileTest::loadReplacesTheListAndSelectsSlot1_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<Slots>("expected");
    // With an odd number of lines the last title has no path, so slot 2 gets an empty one.
    QTest::newRow("three lines") << std::string("Song\r\n/m/song.wav\r\nSecond\r\n")
                                 << Slots{{1, "Song", "/m/song.wav"}, {2, "Second", ""}};
    // The byte 1A ends the list, so T11 and P11 behind it must not reach slot 11.
    QTest::newRow("Ctrl-Z after line 20") << tenSlotsThen("\x1a"
                                                          "T11\r\nP11\r\n")
                                          << tenSlots();
    // The CR after "a" ends the title. The LF between "b" and "c" is part of the path, which runs
    // on to the CR LF.
    QTest::newRow("lone CR ends a line, lone LF stays")
        << std::string("a\rb\nc\r\n") << Slots{{1, "a", "b\nc"}};
    // Even a file without a line replaces the list: all the old slots must come out empty.
    QTest::newRow("empty file") << std::string() << Slots{};
}

void ListFileTest::loadReplacesTheListAndSelectsSlot1()
{
    QFETCH(std::string, bytes);
    QFETCH(Slots, expected);
    ShellFolder folder;
    const std::string list = folder.write("list.mlf", bytes);
    FormFixture f;
    // Filled beforehand, so that the slots the file does not mention show whether the load cleared
    // them.
    fillEverySlot(f);

    f.dialogs.listOpen->answer({{list}});
    FormFixture::click(f.form().btOpen);

    QCOMPARE(f.dialogs.errors, std::vector<std::string>{});
    compareSlots(f.form(), expected);
    QCOMPARE(f.form().Title->row(), 1);
    QCOMPARE(f.form().sc_Track->position(), 0);
    // Row 0 is outside compareSlots, so the headings are checked here: clearing the list must not
    // clear them.
    QCOMPARE(f.form().Title->cell(playlist::kTitleColumn, 0), std::string("曲名"));
    QCOMPARE(f.form().Title->cell(playlist::kPathColumn, 0), std::string("ファイル名"));
    QVERIFY(!f.listModified());
    QCOMPARE(f.dialogs.listSave->FileName(), list);
}

void ListFileTest::failedLoadChangesOnlyWhatWasRead_data()
{
    QTest::addColumn<std::string>("path");
    QTest::addColumn<std::string>("error");
    QTest::newRow("missing file") << std::string("missing.mlf") << std::string("ﾌｧｲﾙが見つかりません.");
    QTest::newRow("missing folder") << std::string("missing/list.mlf") << std::string("不正なﾌｧｲﾙ名です.");
    // An empty name makes the test choose its own temporary folder instead of a file.
    QTest::newRow("a folder") << std::string() << std::string("ﾌｧｲﾙへのｱｸｾｽが拒否されました.");
    // Opens, then its first read fails.
    QTest::newRow("read fails") << std::string("/proc/self/mem")
                                << std::string("I/O ｴﾗｰ (1117)");  // EIO; no full stop after ")"
    QTest::newRow("more than the reader holds") << std::string("huge.mlf") << std::string("I/O ｴﾗｰ (8)");
}

void ListFileTest::failedLoadChangesOnlyWhatWasRead()
{
    QFETCH(std::string, path);
    QFETCH(std::string, error);
    ShellFolder folder;
    // rfind with position 0 can match only at the start, so this asks whether the path is
    // absolute: "/proc/self/mem" is used as it is, "missing.mlf" is put into the folder.
    const std::string chosen = path.rfind('/', 0) == 0 ? path : folder.path(path);  // "": the folder itself
    // One first line of more bytes than a list is read to (a sparse file).
    QCOMPARE(::truncate(folder.write("huge.mlf", "").c_str(), off_t(playlist::kMaxListBytes) + 1), 0);
    FormFixture f;
    fillEverySlot(f);
    // A copy of the cells, which later changes to the grid do not touch.
    const playlist::TitleCells before = f.form().Title->cells();
    // A successful load would replace this name, clear the modified flag and select row 1.
    // Starting from other values makes any of these changes visible after the failure.
    f.dialogs.listSave->setFileName("/lists/earlier.mlf");
    f.listModified() = true;

    f.dialogs.listSave->answer(std::nullopt);  // the save offered first is cancelled
    f.dialogs.listOpen->answer({{chosen}});
    FormFixture::click(f.form().btOpen);

    QCOMPARE(f.dialogs.errors.size(), 1u);
    QCOMPARE(QString::fromStdString(f.dialogs.errors.front()), QString::fromStdString(error));
    // In none of these cases is a whole line read, so all the cells must be as before, the index
    // column included. Row 0 is left out.
    for (int column = 0; column < playlist::kColumns; ++column)
        for (int row = 1; row < playlist::kRows; ++row)
            QCOMPARE(f.form().Title->cell(column, row), before.cell(column, row));
    QCOMPARE(f.form().Title->row(), 5);
    QVERIFY(f.listModified());
    QCOMPARE(f.dialogs.listSave->FileName(), std::string("/lists/earlier.mlf"));
}

void ListFileTest::openWithAModifiedListOffersTheSaveFirst()
{
    ShellFolder folder;
    const std::string list = folder.write("list.mlf", crlfLines({"New", "/m/new.wav"}));
    FormFixture f;
    f.fill(1, "/m/changed.wav", "changed");
    f.listModified() = true;

    // Cancelling the save does not stop Open: its dialog still runs and the changed list is
    // replaced.
    f.dialogs.listSave->answer(std::nullopt);
    // Runs while the save dialog is up, which proves that the notice came first. The same
    // comparison after the click shows that no second notice followed.
    f.dialogs.listSave->whileOpen = [&] {
        QCOMPARE(f.dialogs.informations, std::vector<std::string>{kSaveFirst});
    };
    f.dialogs.listOpen->answer({{list}});
    FormFixture::click(f.form().btOpen);

    QCOMPARE(f.dialogs.informations, std::vector<std::string>{kSaveFirst});
    QCOMPARE(f.dialogs.listSave->runs, 1);
    QCOMPARE(f.dialogs.listOpen->runs, 1);
    compareSlots(f.form(), {{1, "New", "/m/new.wav"}});
    QVERIFY(!f.listModified());
}

void ListFileTest::failingSaveEndsOpenBeforeItsDialog()
{
    ShellFolder folder;
    FormFixture f;
    f.fill(1, "/m/changed.wav", "changed");
    f.listModified() = true;

    // The folder does not exist, so the save fails after a name was chosen. Unlike a cancelled
    // save, this ends Open and keeps the changed list.
    f.dialogs.listSave->answer({{folder.path("no such folder/list.mlf")}});
    FormFixture::click(f.form().btOpen);

    QCOMPARE(f.dialogs.errors, std::vector<std::string>{"不正なﾌｧｲﾙ名です."});
    QCOMPARE(f.dialogs.listOpen->runs, 0);
    QVERIFY(f.listModified());
    compareSlots(f.form(), {{1, "changed", "/m/changed.wav"}});
}

void ListFileTest::saveReplacesTheFileAsNamedWithoutAsking()
{
    ShellFolder folder;
    // The old text is longer than the new list's first lines and the name has no extension, so the
    // test can tell whether the file was replaced whole and under exactly this name.
    const std::string target = folder.write("mylist", "an older list, longer than the new one will be");
    FormFixture f;
    f.fill(1, "/m/a.wav", "A");
    f.listModified() = true;

    f.dialogs.listSave->answer({{target}});
    // Goes through pSave, while the other saves in these tests click btSave.
    f.form().pSave->trigger();

    std::string expected = "A\r\n/m/a.wav\r\n";
    // Slot 1 takes two of the hundred lines; the other 49 slots give 98 empty ones.
    for (int i = 0; i < 98; ++i) expected += "\r\n";
    QCOMPARE(ShellFolder::bytes(target), expected);
    QVERIFY(!QFile::exists(QString::fromStdString(target + ".mlf")));
    QVERIFY(!f.listModified());
    QVERIFY(f.dialogs.informations.empty());
    QVERIFY(f.dialogs.errors.empty());
}

void ListFileTest::cancelledSaveWritesNothing()
{
    FormFixture f;
    f.fill(1, "/m/a.wav", "A");
    f.listModified() = true;
    f.dialogs.listSave->answer(std::nullopt);
    FormFixture::click(f.form().btSave);
    // Cancelling leaves the list counted as modified, so the save is still owed.
    QVERIFY(f.listModified());
    QVERIFY(f.dialogs.errors.empty());
}

void ListFileTest::loadingWhileATrackPlaysLeavesItPlaying()
{
    ShellFolder folder;
    FormFixture f;
    f.fill(1, f.media.wav("playing.wav", 2000), "playing");
    FormFixture::click(f.form().btPlay);
    QCOMPARE(f.form().Player->Mode(), media::DeviceMode::Playing);
    // Two floats for each of the 4800 frames pulled.
    std::vector<float> frames(2 * 4800);
    f.output->pull(frames.data(), 4800);
    // Must be above 0, as checked below; from 0 the later comparison of positions would hold even
    // if the load had started the track again.
    const uint32_t before = f.form().Player->Position();
    f.form().Title->setRow(3);

    const std::string list = folder.write("list.mlf", crlfLines({"Next", "/m/next.wav"}));
    f.dialogs.listOpen->answer({{list}});
    FormFixture::click(f.form().btOpen);

    QCOMPARE(f.form().Player->Mode(), media::DeviceMode::Playing);
    QVERIFY(f.form().Player->Position() >= before);
    QVERIFY(before > 0);
    // Tag and the "Playing" caption still name slot 1 as the one being played, while lbTitle
    // already shows the new list's title for that slot.
    QCOMPARE(f.form().Player->Tag, 1);
    QCOMPARE(f.form().lbTrack->caption(), QStringLiteral("Playing: 1"));
    QCOMPARE(f.form().lbTitle->caption(), QStringLiteral("1:Next"));
    QCOMPARE(f.form().Title->row(), 1);
}

void ListFileTest::realSaveDialogOffersTheLoadedFile()
{
    ShellFolder folder;
    const std::string loaded = folder.write("loaded.mlf", "");
    ui::QtDialogs dialogs;
    const std::unique_ptr<ui::FileDialog> save = dialogs.makeListSave(nullptr);
    save->setFileName(loaded);
    QStringList offered;
    // Execute does not return until the dialog is closed, so the step is queued beforehand and
    // runs from the dialog's own event loop. It reads the offered name before it rejects the
    // dialog.
    QTimer::singleShot(0, qApp, [&] {
        auto* real = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(real);
        offered = real->selectedFiles();
        real->reject();
    });
    QVERIFY(!save->Execute());
    QCOMPARE(offered, QStringList{QString::fromStdString(loaded)});
    QCOMPARE(save->FileName(), loaded);  // cancelling keeps the name for the next time
}

QTEST_MAIN(ListFileTest)
#include "ListFileTest.moc"
