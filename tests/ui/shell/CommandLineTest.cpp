// The player program's command line, run as a user runs it: what it prints,
// its exit status and whether its window comes up. --help and --version need
// no window system at all: they are run with an X11 platform and no display,
// where making the application object would abort.

#include "CatchesSigterm.h"
#include "MediaFiles.h"
#include "ShellFolder.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

using ui::test::catchesSigterm;
using ui::test::crlfLines;
using ui::test::MediaFolder;
using ui::test::ShellFolder;

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void unknownOption();
};

void CommandLineTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");  // the start of standard output
    const QString usage = QStringLiteral("Usage: tonvale-player [OPTION]... [FILE]...\n");
    const QString version = QStringLiteral("tonvale-player " TONVALE_VERSION "\n");
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << usage;
    QTest::newRow("-h among files") << QStringList{"song1.wav", "-h"} << false << 0 << usage;
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << version;
    QTest::newRow("a list file named --help") << QStringList{"--help"} << true << 0 << QString();
    QTest::newRow("--help after --") << QStringList{"--", "--help"} << true << 0 << QString();
    QTest::newRow("one list") << QStringList{"list.mlf"} << true << 0 << QString();
    QTest::newRow("one media file") << QStringList{"song1.wav"} << true << 0 << QString();
    QTest::newRow("several media files")
        << QStringList{"song1.wav", "song2.wav", "--", "song3.wav"} << true << 0 << QString();
    QTest::newRow("two lists") << QStringList{"list.mlf", "list.mlf"} << true << 0 << QString();
}

// An unknown option is told once the toolkit has taken its own options out.
void CommandLineTest::unknownOption()
{
    ShellFolder folder;
    QProcess player;
    player.start(QStringLiteral(TONVALE_PLAYER), {"--loud", "--", "--quiet"});
    QVERIFY(player.waitForFinished(30000));
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 2);
    QCOMPARE(player.readAllStandardOutput(), QByteArray());
    // After whatever the toolkit says of the environment.
    const QString complaint = QString::fromUtf8(player.readAllStandardError());
    QVERIFY2(complaint.endsWith(QStringLiteral(
                 "tonvale-player: unknown option '--loud'\nTry 'tonvale-player --help' for more.\n")),
             qPrintable(complaint));
}

// A window that comes up is closed by SIGTERM; the program then ends with 0
// without asking anything (a list made only of the files given has nothing
// to save, and a box would keep it from ending).
void CommandLineTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QFETCH(int, status);
    QFETCH(QString, output);
    ShellFolder folder;
    MediaFolder media;
    folder.write("list.mlf", crlfLines({"Listed", "/m/listed.wav"}));
    if (window) folder.write("--help", crlfLines({"Help", "/m/help.wav"}));
    for (const char* song : {"song1.wav", "song2.wav", "song3.wav"})
        std::filesystem::copy_file(media.wav(song, 3000), folder.path(song));

    QProcess player;
    player.setWorkingDirectory(QString::fromStdString(folder.path("")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No session bus, so that the desktop's own player never gets the files.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tonvale-test-session-bus");
    if (!window) {
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("DISPLAY");
    }
    player.setProcessEnvironment(environment);
    player.start(QStringLiteral(TONVALE_PLAYER), arguments);
    QVERIFY(player.waitForStarted());
    if (window) {
        QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(player.processId()) || player.state() == QProcess::NotRunning,
                                 30000);
        QVERIFY2(player.state() == QProcess::Running, "the program ended without a window");
        QCOMPARE(::kill(static_cast<pid_t>(player.processId()), SIGTERM), 0);
    }
    QVERIFY(player.waitForFinished(30000));
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), status);
    const QString printed = QString::fromUtf8(player.readAllStandardOutput());
    QVERIFY2(output.isEmpty() ? printed.isEmpty() : printed.startsWith(output), qPrintable(printed));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
