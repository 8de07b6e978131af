// The player program itself, offscreen: SIGTERM runs the close check on the
// event loop, the settings are written and the program exits with status 0.

#include "CatchesSigterm.h"
#include "ShellFolder.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sstream>

using ui::test::catchesSigterm;
using ui::test::crlfLines;
using ui::test::ShellFolder;

class SigtermTest : public QObject {
    Q_OBJECT
private slots:
    void sigtermClosesAndWritesTheSettings();
};

void SigtermTest::sigtermClosesAndWritesTheSettings()
{
    ShellFolder folder;
    folder.writeSettings(
        crlfLines({"; kept as it is", "[Position]", "Width=640", "Left=300", "[Settings]", "Repeat=1"}));
    // One title line and one path line: a list with a single slot filled.
    const std::string list = folder.write("list.mlf", crlfLines({"Song", "/m/song.wav"}));

    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(QStringLiteral(TONVALE_PLAYER), {QString::fromStdString(list)});
    QVERIFY(player.waitForStarted());
    // A started process may not have its handler in place yet. SIGTERM would then end it by the
    // default action, and the exit status below would be a crash.
    QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(player.processId()), 30000);

    QCOMPARE(::kill(static_cast<pid_t>(player.processId()), SIGTERM), 0);
    QVERIFY(player.waitForFinished(30000));
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 0);
    // The keys present keep their places and values, the comment line too. The two that were
    // missing, Height and Top, are added at the end of their section with the first start's
    // values.
    QCOMPARE(ShellFolder::bytes(folder.settingsPath()),
             crlfLines({"; kept as it is", "[Position]", "Width=640", "Left=300", "Height=95", "Top=136",
                        "[Settings]", "Repeat=1"}));
}

QTEST_GUILESS_MAIN(SigtermTest)
#include "SigtermTest.moc"
