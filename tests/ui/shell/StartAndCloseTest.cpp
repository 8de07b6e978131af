// The window's first showing and its close check through the real window:
// the settings file read and written, the list named on the command line,
// the save offered for a modified list, failures that keep the window open,
// the way out for a settings file that can never be written, and close
// requests that come while a close check is already under way.

#include "ShellFolder.h"
#include "ShellWindow.h"
#include "app/CloseRequests.h"
#include "media/sources/MediaKind.h"
#include "ui/platform/WindowBounds.h"
#include "ui/platform/WindowSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>

using ui::test::crlfLines;
using ui::test::ShellFolder;
using ui::test::Window;

// Needed for the MediaKind column of fileNamedAsAListIsLoadedAsOne.
Q_DECLARE_METATYPE(media::MediaKind)

namespace {

// The close check's notice, worded differently from the one Open shows, so a test also notices
// when the wrong one appears.
const char* const kCloseNotice = "リスト内容が変更されているので、データのセーブを行います。";
const char* const kUnwritable = "DUDUZOVO.INI に書き込めません.";

// Top comes before Left, the reverse of QRect's order: settingsText(600, 200, 30, 40, "1") belongs
// to QRect(40, 30, 600, 200). Several tests compare the window's file with this text byte for
// byte, so the order of the keys and the line ends matter.
std::string settingsText(int width, int height, int top, int left, const std::string& repeat)
{
    return crlfLines({"[Position]", "Width=" + std::to_string(width), "Height=" + std::to_string(height),
                      "Top=" + std::to_string(top), "Left=" + std::to_string(left), "[Settings]",
                      "Repeat=" + repeat});
}

}  // namespace

// Each test makes its ShellFolder before its Window, because the window reads the settings when it
// is first shown and must find the redirected folder by then. Being declared first, the folder
// also outlives the window. QTest runs a function ending in _data before the test of the same name
// and then runs that test once for each row.
class StartAndCloseTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutASettingsFile();
    void settingsValuesAreReadByTheIntegerRule_data();
    void settingsValuesAreReadByTheIntegerRule();
    void placeOutsideEveryScreenIsBroughtBack();
    void storedPlaceStaysWhereThePlatformTellsNone();
    void formShowRunsOnceAlsoWhenFirstShownMinimised();
    void byteOrderMarkedSettingsFileIsReadAndKept();

    void closeWithoutChangesWritesOnlyTheSettings();
    void closeWithChangesOffersTheSave_data();
    void closeWithChangesOffersTheSave();
    void failedListSaveKeepsTheWindowOpen();
    void unwritableSettingsLetTheSecondCloseGo_data();
    void unwritableSettingsLetTheSecondCloseGo();
    void closedBeforeEverShownWritesNoSettings();
    void settingsAreWrittenAllOrNone();
    void closeRequestDuringTheCheckStartsNoSecond_data();
    void closeRequestDuringTheCheckStartsNoSecond();
    void guardedCloseTellsWhetherTheWindowClosed();

    void commandLine_data();
    void commandLine();
    void mediaFilesOnTheCommandLine_data();
    void mediaFilesOnTheCommandLine();
    void fileNamedAsAListIsLoadedAsOne_data();
    void fileNamedAsAListIsLoadedAsOne();
};

void StartAndCloseTest::firstStartWithoutASettingsFile()
{
    ShellFolder folder;
    Window f;
    QCOMPARE(ui::outerBounds(f.form()), QRect(194, 136, 503, 95));
    QVERIFY(!f.form().cbRepeat->isChecked());
    QCOMPARE(f.form().Title->cell(playlist::kTitleColumn, 0), std::string("曲名"));
    QCOMPARE(f.form().Title->cell(playlist::kPathColumn, 0), std::string("ファイル名"));
    QVERIFY(!f.listModified());
    // Starting alone writes no settings; the file first appears with the close below.
    QVERIFY(!QFile::exists(QString::fromStdString(folder.settingsPath())));

    QVERIFY(f.form().close());
    // The close stores the bounds in use as decimal numbers, even where they are only the defaults
    // the window started with.
    QCOMPARE(folder.setting("Position", "Width"), std::string("503"));
    QCOMPARE(folder.setting("Position", "Height"), std::string("95"));
    QCOMPARE(folder.setting("Position", "Top"), std::string("136"));
    QCOMPARE(folder.setting("Position", "Left"), std::string("194"));
    QCOMPARE(folder.setting("Settings", "Repeat"), std::string("0"));
    QVERIFY(f.dialogs.informations.empty());
}

void StartAndCloseTest::settingsValuesAreReadByTheIntegerRule_data()
{
    QTest::addColumn<std::string>("width");
    QTest::addColumn<std::string>("repeat");
    QTest::addColumn<int>("shownWidth");
    QTest::addColumn<bool>("repeatChecked");
    QTest::addColumn<std::string>("repeatWritten");
    // 0x200 is 2 * 256 = 512. A Repeat other than 0 checks the box, and the close writes it back
    // as 1, so the 2 is not kept.
    QTest::newRow("0x200, Repeat 2") << std::string("0x200") << std::string("2") << 512 << true
                                     << std::string("1");
    // "$" marks hexadecimal just as "0x" does, and a negative number counts as checked.
    QTest::newRow("$200, Repeat -1") << std::string("$200") << std::string("-1") << 512 << true
                                     << std::string("1");
    // The middle character of "5l2" is a letter, so the whole value is refused instead of being
    // read as 5, and the default width of 503 stays. In the same way "yes" leaves the box
    // unchecked.
    QTest::newRow("letters") << std::string("5l2") << std::string("yes") << 503 << false << std::string("0");
    // A sign before a hexadecimal number makes it invalid with either prefix: the width falls back
    // to 503, and "+$1" does not check the box.
    QTest::newRow("signed hex") << std::string("-0x200") << std::string("+$1") << 503 << false
                                << std::string("0");
    QTest::newRow("signed hex after $")
        << std::string("-$200") << std::string("0") << 503 << false << std::string("0");
    QTest::newRow("decimal, Repeat 1")
        << std::string("600") << std::string("1") << 600 << true << std::string("1");
}

void StartAndCloseTest::settingsValuesAreReadByTheIntegerRule()
{
    QFETCH(std::string, width);
    QFETCH(std::string, repeat);
    QFETCH(int, shownWidth);
    QFETCH(bool, repeatChecked);
    QFETCH(std::string, repeatWritten);
    ShellFolder folder;
    // Height, Top and Left are missing on purpose. Each falls back to its own default, 95, 136 and
    // 194, while the given Width still counts.
    folder.writeSettings(crlfLines({"[Position]", "Width=" + width, "[Settings]", "Repeat=" + repeat}));

    Window f;
    QCOMPARE(ui::outerBounds(f.form()), QRect(194, 136, shownWidth, 95));
    QCOMPARE(f.form().cbRepeat->isChecked(), repeatChecked);

    QVERIFY(f.form().close());
    // What is written is the width shown, in decimal: "0x200" comes back as "512" and the refused
    // "5l2" as "503".
    QCOMPARE(folder.setting("Position", "Width"), std::to_string(shownWidth));
    QCOMPARE(folder.setting("Settings", "Repeat"), repeatWritten);
}

void StartAndCloseTest::placeOutsideEveryScreenIsBroughtBack()
{
    ShellFolder folder;
    // Top is -5000 and Left is 90000, so the window would lie far above the screen and far to the
    // right of it.
    folder.writeSettings(settingsText(503, 95, -5000, 90000, "0"));
    Window f;
    const QRect bounds = ui::outerBounds(f.form());
    QCOMPARE(bounds.size(), QSize(503, 95));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The whole window must be inside the usable area, not just a corner of it. A failure prints
    // the place and the screen's size.
    QVERIFY2(screen.contains(bounds), qPrintable(QStringLiteral("%1,%2 on %3x%4")
                                                     .arg(bounds.left())
                                                     .arg(bounds.top())
                                                     .arg(screen.width())
                                                     .arg(screen.height())));
    QCOMPARE(bounds.top(), screen.top());  // as near as fits to where it was
    // QRect::right() is left + width - 1 on both sides, so the two edges compare directly. On a
    // usable area 1280 wide that starts at 0, both are 1279 and the window's left is 777.
    QCOMPARE(bounds.right(), screen.right());
}

void StartAndCloseTest::storedPlaceStaysWhereThePlatformTellsNone()
{
    ShellFolder folder;
    folder.writeSettings(settingsText(503, 95, 77, 88, "0"));
    Window f;
    ui::setOuterBounds(f.form(), {0, 0, 640, 200});  // a Wayland window reads its place as 0, 0
    settings::IniFile ini(folder.settingsPath());
    // With false as the last argument the new size is stored but not the place: Width and Height
    // become 640 and 200, while Top=77 and Left=88 stay as they were in the file.
    ui::storeOuterBounds(f.form(), ini, false);
    ini.save();
    // Compared before any close, which would write the file by itself. The whole text is checked,
    // so the Repeat value and the order of the keys must also have survived.
    QCOMPARE(ShellFolder::bytes(folder.settingsPath()), settingsText(640, 200, 77, 88, "0"));
}

void StartAndCloseTest::formShowRunsOnceAlsoWhenFirstShownMinimised()
{
    ShellFolder folder;
    folder.writeSettings(settingsText(503, 95, 136, 194, "1"));
    // Made without being shown, so that the minimised showing is really the first one.
    Window f(Window::Unshown);
    f.form().showMinimized();
    QVERIFY(f.form().cbRepeat->isChecked());  // read when first shown, iconic as it is

    // The opposite of the stored Repeat=1, so a second reading of the file would show as a checked
    // box.
    f.form().cbRepeat->setChecked(false);
    // Restoring from minimised and showing again after hide() are both later showings that must
    // leave the box alone.
    f.form().showNormal();
    f.form().hide();
    f.form().show();
    QVERIFY(!f.form().cbRepeat->isChecked());  // not read again
}

void StartAndCloseTest::byteOrderMarkedSettingsFileIsReadAndKept()
{
    ShellFolder folder;
    // These three bytes are the UTF-8 byte order mark, directly before "[Position]".
    const std::string stored = "\xEF\xBB\xBF" + settingsText(600, 200, 30, 40, "1");
    folder.writeSettings(stored);
    Window f;
    // If the mark were taken as part of the first line, the section would not be found and the
    // default bounds would appear instead.
    QCOMPARE(ui::outerBounds(f.form()), QRect(40, 30, 600, 200));
    QVERIFY(f.form().cbRepeat->isChecked());
    QVERIFY(f.form().close());
    // Neither the bounds nor the box was changed, so the close has to give back the same bytes,
    // the mark included.
    QCOMPARE(ShellFolder::bytes(folder.settingsPath()), stored);  // no second [Position]
}

void StartAndCloseTest::closeWithoutChangesWritesOnlyTheSettings()
{
    ShellFolder folder;
    Window f;
    // Changes a setting, not the list, so the close has something new to write but no reason to
    // offer a save.
    f.form().cbRepeat->setChecked(true);
    f.form().exit->trigger();
    QVERIFY(!f.form().isVisible());
    QVERIFY(f.dialogs.informations.empty());
    QCOMPARE(f.dialogs.listSave->runs, 0);
    QCOMPARE(folder.setting("Settings", "Repeat"), std::string("1"));
}

void StartAndCloseTest::closeWithChangesOffersTheSave_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void StartAndCloseTest::closeWithChangesOffersTheSave()
{
    QFETCH(bool, confirm);
    ShellFolder folder;
    const std::string list = folder.path("list.mlf");
    Window f;
    f.fill(1, "/m/a.wav", "A");
    f.listModified() = true;
    // Looks at the notices while the save dialog is up, so the notice must have come before it.
    f.dialogs.listSave->whileOpen = [&] {
        QCOMPARE(f.dialogs.informations, std::vector<std::string>{kCloseNotice});
    };
    // The type is spelled out because the two branches, a vector and std::nullopt, have no common
    // type of their own.
    f.dialogs.listSave->answer(confirm ? std::optional<std::vector<std::string>>({list}) : std::nullopt);

    // The window closes in both rows: cancelling the save gives up the changes, it does not call
    // off the close.
    QVERIFY(f.form().close());

    QCOMPARE(f.dialogs.informations, std::vector<std::string>{kCloseNotice});
    QCOMPARE(f.dialogs.listSave->runs, 1);
    // Fifty slots with a title and a path each make a hundred lines; only those of slot 1 are
    // filled.
    std::vector<std::string> lines(100);
    lines[0] = "A";
    lines[1] = "/m/a.wav";
    QCOMPARE(ShellFolder::bytes(list), confirm ? crlfLines(lines) : "(missing)");
    QCOMPARE(folder.setting("Position", "Width"), std::string("503"));
    QVERIFY(f.dialogs.errors.empty());
}

void StartAndCloseTest::failedListSaveKeepsTheWindowOpen()
{
    ShellFolder folder;
    Window f;
    f.fill(1, "/m/a.wav", "A");
    f.listModified() = true;
    // A name in a folder that does not exist, so the save fails after it was confirmed.
    f.dialogs.listSave->answer({{folder.path("no such folder/list.mlf")}});

    // close() returns false when the window refuses the request. A failed save does that, while a
    // cancelled one lets the window go.
    QVERIFY(!f.form().close());
    QVERIFY(f.form().isVisible());
    QCOMPARE(f.dialogs.errors, std::vector<std::string>{"不正なﾌｧｲﾙ名です."});
    QVERIFY(f.listModified());
    // The list is saved before the settings are written, so a failure there ends the check with no
    // settings file made.
    QVERIFY(!QFile::exists(QString::fromStdString(folder.settingsPath())));

    // The next request runs the whole check again, the notice included.
    f.dialogs.listSave->answer(std::nullopt);
    QVERIFY(f.form().close());
    QCOMPARE(f.dialogs.informations, (std::vector<std::string>{kCloseNotice, kCloseNotice}));
}

void StartAndCloseTest::unwritableSettingsLetTheSecondCloseGo_data()
{
    QTest::addColumn<bool>("deviceFull");
    // A folder at the settings file's path cannot be opened for writing.
    QTest::newRow("a folder in the file's place") << false;
    // Writing to /dev/full fails for want of space, though the device itself can be opened.
    QTest::newRow("a link to a full device") << true;
}

void StartAndCloseTest::unwritableSettingsLetTheSecondCloseGo()
{
    QFETCH(bool, deviceFull);
    ShellFolder folder;
    const std::filesystem::path settingsFile = folder.settingsPath();
    // Without the full device the settings path itself becomes a folder. With it only the parent
    // is made, as the link needs a folder to stand in and its own name must still be free.
    std::filesystem::create_directories(deviceFull ? settingsFile.parent_path() : settingsFile);
    if (deviceFull) std::filesystem::create_symlink("/dev/full", settingsFile);
    Window f;

    // The first failure keeps the window open, so that the user learns of it and can still put it
    // right.
    QVERIFY(!f.form().close());
    QVERIFY(f.form().isVisible());
    QCOMPARE(f.dialogs.errors, std::vector<std::string>{kUnwritable});

    // The second request tries to write again and reports the error again, but then lets the
    // window close. Otherwise a settings file that can never be written would keep the program
    // open for good.
    QVERIFY(f.form().close());
    QVERIFY(!f.form().isVisible());
    QCOMPARE(f.dialogs.errors, (std::vector<std::string>{kUnwritable, kUnwritable}));
}

void StartAndCloseTest::closedBeforeEverShownWritesNoSettings()
{
    ShellFolder folder;
    const std::string stored = settingsText(700, 300, 10, 20, "1");
    folder.writeSettings(stored);
    Window f(Window::Unshown);
    QVERIFY(f.form().close());
    // The unshown window has not read these values, so writing its own bounds would replace the
    // stored 700 by 300 with sizes nobody chose.
    QCOMPARE(ShellFolder::bytes(folder.settingsPath()), stored);
    QVERIFY(f.dialogs.errors.empty());
}

// A save that fails midway (files may grow one byte past the old file's size)
// leaves the old values, all of them. Had each key been saved on its own,
// Height's save (one byte longer) would have gone through and Top's (one
// byte more again) failed, leaving a new Height among old values.
void StartAndCloseTest::settingsAreWrittenAllOrNone()
{
    ShellFolder folder;
    // The numbers are chosen for their lengths. Height goes from 95 to 100, Top from 36 to 136 and
    // Left from 94 to 194, one byte more each, while Repeat keeps its length: the new text is
    // three bytes longer than the old.
    const std::string stored = settingsText(503, 95, 36, 94, "0");
    folder.writeSettings(stored);
    Window f;
    ui::setOuterBounds(f.form(), {194, 136, 503, 100});
    f.form().cbRepeat->setChecked(true);

    // By default this signal ends the process. Once it is ignored, a write beyond the limit fails
    // with an error that the window can report.
    std::signal(SIGXFSZ, SIG_IGN);  // as the player itself does
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit low = old;
    // Leaves room for one of the three extra bytes, so the complete new text cannot be written.
    // Only the soft limit is lowered, which is why it can be raised again afterwards.
    low.rlim_cur = stored.size() + 1;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &low), 0);
    // The result is kept and checked only after the limit is restored: a failing QVERIFY returns
    // at once and would leave the low limit in force for the tests that follow.
    const bool closed = f.form().close();
    ::setrlimit(RLIMIT_FSIZE, &old);

    QVERIFY(!closed);
    QCOMPARE(f.dialogs.errors, std::vector<std::string>{kUnwritable});
    QCOMPARE(ShellFolder::bytes(folder.settingsPath()), stored);
    // With the old limit back the same values go through, so it was the limit alone that stopped
    // the first close.
    QVERIFY(f.form().close());
    QCOMPARE(ShellFolder::bytes(folder.settingsPath()), settingsText(503, 100, 136, 194, "1"));
}

void StartAndCloseTest::closeRequestDuringTheCheckStartsNoSecond_data()
{
    QTest::addColumn<bool>("duringNotice");
    QTest::addColumn<int>("request");  // 0 the close box's close(), 1 exit, 2 the guarded path
    // Six rows: three kinds of request, each sent once during the notice and once during the save
    // dialog.
    for (const bool duringNotice : {true, false}) {
        const char* when = duringNotice ? "notice" : "save dialog";
        QTest::addRow("close() during the %s", when) << duringNotice << 0;
        QTest::addRow("exit during the %s", when) << duringNotice << 1;
        QTest::addRow("SIGTERM or log-off during the %s", when) << duringNotice << 2;
    }
}

void StartAndCloseTest::closeRequestDuringTheCheckStartsNoSecond()
{
    QFETCH(bool, duringNotice);
    QFETCH(int, request);
    ShellFolder folder;
    Window f;
    app::CloseRequests requests(f.form());
    // Makes the close check show its notice and save dialog, the two moments at which the second
    // request can come.
    f.listModified() = true;

    // Only the guarded request sets this. For the other two kinds it stays false, and the visible
    // window is what counts.
    bool closedInside = false;
    const auto secondRequest = [&] {
        switch (request) {
        case 0: f.form().close(); break;
        case 1: f.form().exit->trigger(); break;
        case 2: closedInside = requests.requestClose(); break;
        }
        // The request made inside must not close the window while the first check still waits for
        // an answer.
        QVERIFY(f.form().isVisible());
    };
    if (duringNotice)
        f.dialogs.whileInformationOpen = secondRequest;
    else
        f.dialogs.listSave->whileOpen = secondRequest;
    f.dialogs.listSave->answer(std::nullopt);  // one answer: a second save dialog would fail

    // The outer request goes on to its end after the one inside was ignored: one notice, one save
    // dialog, and the window closes.
    QVERIFY(requests.requestClose());
    QCOMPARE(f.dialogs.informations, std::vector<std::string>{kCloseNotice});
    QCOMPARE(f.dialogs.listSave->runs, 1);
    QVERIFY(f.dialogs.errors.empty());
    // A guarded request made during the check must answer that the window has not closed, even
    // though the outer one closes it a moment later.
    QVERIFY(!closedInside);
    QVERIFY(!f.form().isVisible());
}

void StartAndCloseTest::guardedCloseTellsWhetherTheWindowClosed()
{
    ShellFolder folder;
    Window f;
    app::CloseRequests requests(f.form());
    f.listModified() = true;
    f.dialogs.listSave->answer({{folder.path("no such folder/list.mlf")}});
    QVERIFY(!requests.requestClose());  // the session manager then hears no
    QVERIFY(f.form().isVisible());

    // Without changes the next request offers no save and goes straight to the settings, so the
    // failing answer above plays no further part.
    f.listModified() = false;
    QVERIFY(requests.requestClose());
    QCOMPARE(folder.setting("Position", "Left"), std::string("194"));
}

void StartAndCloseTest::commandLine_data()
{
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<std::vector<std::string>>("errors");
    const std::string list = "My List.mlf";
    QTest::newRow("none") << std::vector<std::string>{} << false << std::vector<std::string>{};
    QTest::newRow("one list") << std::vector<std::string>{list} << true << std::vector<std::string>{};
    // Two arguments are not joined into one path: nothing is loaded and no error is shown.
    QTest::newRow("a path split at its blank")
        << std::vector<std::string>{"My", "List.mlf"} << false << std::vector<std::string>{};
    // A list is loaded only when it is the single argument, so naming the same one twice loads
    // nothing.
    QTest::newRow("two lists") << std::vector<std::string>{list, list} << false << std::vector<std::string>{};
    // The byte E9 before a dot is not valid UTF-8, so the name must reach the file system byte for
    // byte to be found.
    QTest::newRow("one list named in Latin-1")
        << std::vector<std::string>{"caf\xe9.mlf"} << true << std::vector<std::string>{};
    QTest::newRow("one list named in Shift-JIS")
        << std::vector<std::string>{"\x95\x5c.mlf"} << true << std::vector<std::string>{};
    QTest::newRow("one missing file") << std::vector<std::string>{"missing.mlf"} << false
                                      << std::vector<std::string>{"ﾌｧｲﾙが見つかりません."};
}

void StartAndCloseTest::commandLine()
{
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(bool, loaded);
    QFETCH(std::vector<std::string>, errors);
    ShellFolder folder;
    for (const char* list : {"My List.mlf", "caf\xe9.mlf", "\x95\x5c.mlf"})
        folder.write(list, crlfLines({"Listed", "/m/listed.wav"}));
    // Makes the first half of the split path a file that exists, so the row does not pass merely
    // because "My" is missing.
    folder.write("My", "");
    // The arguments become full paths, and the save dialog is later expected to offer the first of
    // them in that form.
    for (std::string& argument : arguments) argument = folder.path(argument);
    Window f(Window::Shown, arguments);
    QCOMPARE(f.dialogs.errors, errors);
    QCOMPARE(f.form().Title->cell(playlist::kTitleColumn, 1), std::string(loaded ? "Listed" : ""));
    QCOMPARE(f.form().lbTitle->caption(), loaded ? QStringLiteral("1:Listed") : QString());
    QVERIFY(f.form().isVisible());
    QVERIFY(!f.listModified());
    // Only a successful load gives the save dialog its name. After a missing file it stays empty.
    QCOMPARE(f.dialogs.listSave->FileName(), loaded ? arguments.front() : std::string());
}

void StartAndCloseTest::mediaFilesOnTheCommandLine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<std::string>("stem");  // of each file's name, its number after it
    QTest::newRow("one") << 1 << false << std::string("song");
    QTest::newRow("three") << 3 << false << std::string("song");
    QTest::newRow("two and a list") << 2 << true << std::string("song");
    // Names that are no UTF-8 reach the slots byte for byte.
    QTest::newRow("named in Latin-1") << 2 << false << std::string("caf\xe9 ");
    QTest::newRow("named in Shift-JIS") << 2 << false << std::string("\x95\x5c\x8b\xc8 ");
    QTest::newRow("named in no code page") << 1 << false << std::string("\x80\xff ");
}

// Media files alone fill slots 1 to n, titled by their file names, and slot 1
// plays; the list counts as unmodified. With a list among them nothing loads.
void StartAndCloseTest::mediaFilesOnTheCommandLine()
{
    QFETCH(int, count);
    QFETCH(bool, withList);
    QFETCH(std::string, stem);
    ShellFolder folder;
    ui::test::MediaFolder media;
    std::vector<std::string> songs;
    // Named as nothing in particular: Wave files by their content.
    for (int i = 1; i <= count; ++i) songs.push_back(media.wav(stem + std::to_string(i), 2000));
    // A copy, because a list may be added to the arguments while `songs` must keep only the media
    // files for the checks below.
    std::vector<std::string> arguments = songs;
    if (withList) arguments.push_back(folder.write("list.mlf", crlfLines({"Listed", "/m/listed.wav"})));
    Window f(Window::Shown, arguments);
    QVERIFY(f.dialogs.errors.empty());
    // A list among the files means that no slot is filled, however many media files come with it.
    const int filled = withList ? 0 : count;
    // Goes one slot further than there are files: with three of them slot 4 must be empty.
    for (int slot = 1; slot <= count + 1; ++slot) {
        const bool expected = slot <= filled;
        // The title is the file's name without its folder, "song2" for the second. The path column
        // holds the full name, from songs[1] for slot 2.
        QCOMPARE(f.form().Title->cell(playlist::kTitleColumn, slot),
                 expected ? stem + std::to_string(slot) : std::string());
        QCOMPARE(f.form().Title->cell(playlist::kPathColumn, slot),
                 expected ? songs[slot - 1] : std::string());
        QCOMPARE(f.form().Title->cell(playlist::kIndexColumn, slot),
                 expected ? std::to_string(slot) : std::string());
    }
    // With nothing loaded the player has no track open, so it is NotReady, the button is up and
    // the caption is empty.
    QCOMPARE(f.form().Player->Mode(), filled ? media::DeviceMode::Playing : media::DeviceMode::NotReady);
    QCOMPARE(f.form().btPlay->down(), filled > 0);
    QCOMPARE(f.form().lbTrack->caption(), filled ? QStringLiteral("Playing: 1") : QString());
    QCOMPARE(f.form().Title->row(), 1);
    QVERIFY(!f.listModified());
}

void StartAndCloseTest::fileNamedAsAListIsLoadedAsOne_data()
{
    QTest::addColumn<std::string>("name");
    QTest::addColumn<std::string>("magic");
    QTest::addColumn<media::MediaKind>("contentKind");
    QTest::newRow("a MIDI header") << std::string("begins MThd.mlf") << std::string("MThd")
                                   << media::MediaKind::Midi;
    // The extension is in capitals here, so its case must not matter either.
    QTest::newRow("a Wave file") << std::string("is a wave.MLF") << std::string("RIFF")
                                 << media::MediaKind::WaveAudio;
}

// Whatever a file named as a list begins with, it is loaded as a list, never
// played; its first title begins with those bytes.
void StartAndCloseTest::fileNamedAsAListIsLoadedAsOne()
{
    QFETCH(std::string, name);
    QFETCH(std::string, magic);
    QFETCH(media::MediaKind, contentKind);
    ShellFolder folder;
    ui::test::MediaFolder media;
    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end after "MThd". It must be changed along with the bytes.
    const std::string midiHeader("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26);
    const std::string list =
        magic == "MThd" ? folder.write(name, crlfLines({midiHeader, "/m/a.mid"})) : media.wav(name, 100);
    // Makes sure that the content alone would count as media, so that only the name can be the
    // reason for loading it as a list.
    QCOMPARE(media::mediaKindOf(list), contentKind);
    Window f(Window::Shown, {list});
    QVERIFY(f.dialogs.errors.empty());
    // Just the beginning is compared, as the first title runs on to wherever the first line ends
    // in these bytes.
    QVERIFY(f.form().Title->cell(playlist::kTitleColumn, 1).starts_with(magic));
    QCOMPARE(f.form().Player->Mode(), media::DeviceMode::NotReady);
    QVERIFY(!f.form().btPlay->down());
    QVERIFY(!f.listModified());
    QCOMPARE(f.dialogs.listSave->FileName(), list);
}

QTEST_MAIN(StartAndCloseTest)
#include "StartAndCloseTest.moc"
