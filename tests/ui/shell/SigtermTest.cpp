// The player program itself, offscreen: SIGTERM runs the close check on the
// event loop, the settings are written and the program exits with status 0.

#include "ShellFolder.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <fstream>
#include <sstream>

using ui::test::crlfLines;
using ui::test::ShellFolder;

namespace {

// Whether the process has a handler for SIGTERM (its SigCgt mask): the player
// sets it up just before it shows its window and enters the event loop.
bool catchesSigterm(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (SIGTERM - 1)) & 1;
    }
    return false;
}

}  // namespace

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
    const std::string list = folder.write("list.mlf", crlfLines({"Song", "/m/song.wav"}));

    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(QStringLiteral(TONVALE_PLAYER), {QString::fromStdString(list)});
    QVERIFY(player.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(player.processId()), 30000);

    QCOMPARE(::kill(static_cast<pid_t>(player.processId()), SIGTERM), 0);
    QVERIFY(player.waitForFinished(30000));
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 0);
    QCOMPARE(ShellFolder::bytes(folder.settingsPath()),
             crlfLines({"; kept as it is", "[Position]", "Width=640", "Left=300", "Height=95", "Top=136",
                        "[Settings]", "Repeat=1"}));
}

QTEST_GUILESS_MAIN(SigtermTest)
#include "SigtermTest.moc"
