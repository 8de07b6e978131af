// One player per desktop: the window owns the player's name on a dbus-daemon
// of the test's own, and the real program, started as a later launch on that
// bus, hands its arguments over and ends at once. What the window does with
// them is read back from it; MPRIS OpenUri takes file URIs the same way.

#include "desktop/HandOff.h"
#include "FormFixture.h"
#include "MprisClient.h"
#include "PrivateBus.h"
#include "ShellFolder.h"
#include "desktop/MprisLink.h"

#include <QDBusPendingCall>
#include <QDialog>
#include <QProcess>
#include <QtTest>

#include <memory>

using media::DeviceMode;
using playlist::kPathColumn;
using playlist::kTitleColumn;
using ui::test::crlfLines;
using ui::test::FormFixture;

namespace {

const QString kServiceConnection = QStringLiteral("service");
const std::string kSaveFirst = "リスト内容が変更されているので、まずデータのセーブを行います。";

// The window with the hand-off and MPRIS on the private bus; slots 1, 2 and
// 4 hold tones, written as a load writes them.
struct Window : FormFixture {
    Window()
        : gestures(form()),
          handOff(gestures, QDBusConnection(kServiceConnection)),
          link(form(), QDBusConnection(kServiceConnection))
    {
        for (int slot : {1, 2, 4}) {
            const std::string name = "tone" + std::to_string(slot) + ".wav";
            fill(slot, media.wav(name, 3000), name);
        }
    }
    std::string cell(int column, int slot) { return form().Title->cell(column, slot); }

    ui::Gestures gestures;
    desktop::HandOffService handOff;
    desktop::MprisLink link;
};

}  // namespace

class HandOffTest : public QObject {
    Q_OBJECT

    PrivateBus bus_;
    std::unique_ptr<ui::test::ShellFolder> folder_;
    std::unique_ptr<Window> w_;

    // The program started on the private bus in the test's folder with
    // `arguments`; it must end with status 0 while the window's event loop
    // runs, and the window then does what it was asked.
    void launchAgain(const QStringList& arguments)
    {
        QProcess later;
        later.setWorkingDirectory(QString::fromStdString(folder_->path("")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
        later.setProcessEnvironment(environment);
        later.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        later.start(QStringLiteral(TONVALE_PLAYER), arguments);
        QVERIFY(later.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(later.state() == QProcess::NotRunning, 30000);
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
        w_->deliverPosted();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.address().isEmpty(), "dbus-daemon did not start");
        QVERIFY(QDBusConnection::connectToBus(bus_.address(), kServiceConnection).isConnected());
    }

    void init()
    {
        folder_ = std::make_unique<ui::test::ShellFolder>();
        w_ = std::make_unique<Window>();
        QCOMPARE(w_->handOff.name(), desktop::HandOffService::Name::Owned);
    }

    void cleanup()
    {
        w_.reset();
        folder_.reset();
    }

    void cleanupTestCase() { QDBusConnection::disconnectFromBus(kServiceConnection); }

    // A second player on the same bus finds the name taken; without a bus
    // the service is off.
    void theNameIsTakenForALaterPlayer()
    {
        const QString laterConnection = QStringLiteral("later");
        {
            const desktop::HandOffService later(
                w_->gestures, QDBusConnection::connectToBus(bus_.address(), laterConnection));
            QCOMPARE(later.name(), desktop::HandOffService::Name::Taken);
        }
        QDBusConnection::disconnectFromBus(laterConnection);
        const desktop::HandOffService alone(w_->gestures,
                                            QDBusConnection(QStringLiteral("no such connection")));
        QCOMPARE(alone.name(), desktop::HandOffService::Name::Off);
    }

    void mediaFilesGoAfterTheLastFilledSlot_data()
    {
        QTest::addColumn<bool>("listFromFile");
        QTest::newRow("a list made of given files") << false;
        QTest::newRow("a list from a file") << true;
    }

    // Slot 1 plays; two files, one named relative to the later launch's
    // folder, go into slots 5 and 6, titled by their file names, and slot 5
    // plays. Added to a list from a file they count as a change.
    void mediaFilesGoAfterTheLastFilledSlot()
    {
        QFETCH(bool, listFromFile);
        if (listFromFile) {
            const std::string list =
                folder_->write("list.mlf", crlfLines({"tone1.wav", w_->cell(kPathColumn, 1), "tone2.wav",
                                                      w_->cell(kPathColumn, 2), "", "", "tone4.wav",
                                                      w_->cell(kPathColumn, 4)}));
            w_->form().FormDropFiles(nullptr, 0, {list});
            QCOMPARE(w_->cell(kTitleColumn, 4), std::string("tone4.wav"));
        }
        QVERIFY(!w_->listModified());
        w_->gestures.playTrack(1);
        std::filesystem::copy_file(w_->media.wav("five.wav", 3000), folder_->path("five.wav"));
        const std::string six = w_->media.wav("six.wav", 3000);

        launchAgain({"five.wav", QString::fromStdString(six)});
        QCOMPARE(w_->cell(kTitleColumn, 5), std::string("five.wav"));
        QCOMPARE(w_->cell(kPathColumn, 5), folder_->path("five.wav"));
        QCOMPARE(w_->cell(kTitleColumn, 6), std::string("six.wav"));
        QCOMPARE(w_->cell(kPathColumn, 6), six);
        QCOMPARE(w_->cell(kPathColumn, 3), std::string());
        const ui::WindowState state = w_->gestures.state();
        QCOMPARE(state.transport, ui::Transport::Playing);
        QCOMPARE(state.track, 5);
        QCOMPARE(w_->listModified(), listFromFile);
        QVERIFY(w_->dialogs.errors.empty());
    }

    // Add's rule: what does not fit after slot 49 is left out, with the notice.
    void theFiftySlotRuleOfAddHolds()
    {
        for (int slot = 5; slot <= 49; ++slot) w_->fill(slot, w_->cell(kPathColumn, 1), "tone1.wav");
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            std::filesystem::copy_file(w_->media.wav(name, 1000), folder_->path(name));
        launchAgain({"a.wav", "b.wav", "c.wav"});
        QCOMPARE(w_->cell(kTitleColumn, 50), std::string("a.wav"));
        QCOMPARE(
            w_->dialogs.informations,
            std::vector<std::string>{"曲名リストは50曲までです。2 個のファイルは追加されませんでした。"});
        QCOMPARE(w_->gestures.state().track, 50);
    }

    void aListFileOpensAsOpenDoes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a list") << QStringList{"other.mlf"};
        // Neither "--" nor the toolkit's option after it is taken from the files.
        QTest::newRow("-- and a list named as Qt's option") << QStringList{"--", "-reverse"};
    }

    // A list file opens as Open opens it: a modified list is offered for
    // saving first (here the save is cancelled), then the list loads.
    void aListFileOpensAsOpenDoes()
    {
        QFETCH(QStringList, arguments);
        folder_->write(arguments.last().toStdString(), crlfLines({"Listed", "/m/listed.wav"}));
        w_->listModified() = true;
        w_->dialogs.listSave->answer(std::nullopt);
        launchAgain(arguments);
        QCOMPARE(w_->dialogs.informations, std::vector<std::string>{kSaveFirst});
        QCOMPARE(w_->cell(kTitleColumn, 1), std::string("Listed"));
        QCOMPARE(w_->cell(kPathColumn, 2), std::string());
        QVERIFY(!w_->listModified());
    }

    // No argument: the minimised window comes back, and nothing else changes.
    void noArgumentRaisesTheWindow()
    {
        w_->form().showMinimized();
        QTRY_VERIFY(w_->form().isMinimized());
        launchAgain({});
        QVERIFY(!w_->form().isMinimized());
        QCOMPARE(w_->cell(kTitleColumn, 4), std::string("tone4.wav"));
        QVERIFY(w_->dialogs.informations.empty());
    }

    void openRefuses_data()
    {
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<bool>("boxOpen");
        QTest::addColumn<QDBusError::ErrorType>("error");
        QTest::newRow("a URI of no local file")
            << QStringList{"file:///m/fine.wav", "https://example.invalid/x.wav"} << false
            << QDBusError::InvalidArgs;
        QTest::newRow("a box open") << QStringList{"file:///m/fine.wav"} << true << QDBusError::Failed;
    }

    // Refused whole, and nothing changes; a later launch would then start a
    // player of its own.
    void openRefuses()
    {
        QFETCH(QStringList, uris);
        QFETCH(bool, boxOpen);
        QFETCH(QDBusError::ErrorType, error);
        QDialog box(&w_->form());
        box.setWindowModality(Qt::ApplicationModal);
        if (boxOpen) box.show();
        MprisClient client(bus_.address());
        QDBusMessage open = QDBusMessage::createMethodCall(
            desktop::kApplicationName, desktop::kApplicationPath, "org.freedesktop.Application", "Open");
        open << uris << QVariantMap();
        QDBusPendingCall pending = client.bus().asyncCall(open);
        QTRY_VERIFY(pending.isFinished());
        QVERIFY(pending.isError());
        QCOMPARE(pending.error().type(), error);
        w_->deliverPosted();
        QCOMPARE(w_->cell(kPathColumn, 5), std::string());
    }

    // MPRIS OpenUri: a file URI, percent-encoded, as a handed-over file.
    void mprisOpenUriTakesAFileUri()
    {
        const std::string song = w_->media.wav("with blank.wav", 3000);
        MprisClient client(bus_.address());
        const QDBusMessage reply =
            client.call(kPlayerInterface, QStringLiteral("OpenUri"),
                        {QUrl::fromLocalFile(QString::fromStdString(song)).toString(QUrl::FullyEncoded)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        w_->deliverPosted();
        QCOMPARE(w_->cell(kTitleColumn, 5), std::string("with blank.wav"));
        QCOMPARE(w_->gestures.state().track, 5);
        QCOMPARE(w_->gestures.state().transport, ui::Transport::Playing);
        QVERIFY(!w_->listModified());
    }
};

QTEST_MAIN(HandOffTest)
#include "HandOffTest.moc"
