// One player per desktop: the window owns the player's name on a dbus-daemon
// of the test's own, and the real program, started as a later launch on that
// bus, hands its arguments over and ends at once. What the window does with
// them is read back from it; MPRIS OpenUri takes file URIs the same way.
// While a box is open they wait and are carried out in order; a missing file
// is judged by its name; a hand-off read after its deadline is dropped; on
// X11 the launch's startup id raises the window and ends its notification.

#include "desktop/HandOff.h"
#include "FormFixture.h"
#include "MprisClient.h"
#include "PrivateBus.h"
#include "ShellFolder.h"
#include "desktop/MprisLink.h"
#include "desktop/PlatformData.h"
#include "desktop/RequestQueue.h"
#include "mpris/Service.h"
#include "ui/platform/X11Atom.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDialog>
#include <QProcess>
#include <QtTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>

using media::DeviceMode;
using playlist::kPathColumn;
using playlist::kTitleColumn;
using ui::test::crlfLines;
using ui::test::FormFixture;

namespace {

const QString kServiceConnection = QStringLiteral("service");

// What applications send to the X root window, as a window manager and a
// launcher's startup notification read it: _NET_ACTIVE_WINDOW requests
// (window, time) and the startup-notification messages, each put together
// from its client messages.
class RootWatch {
public:
    RootWatch() : x_(xcb_connect(nullptr, nullptr))
    {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x_, root(), XCB_CW_EVENT_MASK, &mask);
        activeWindow_ = atom("_NET_ACTIVE_WINDOW");
        begin_ = atom("_NET_STARTUP_INFO_BEGIN");
        more_ = atom("_NET_STARTUP_INFO");
    }
    ~RootWatch() { xcb_disconnect(x_); }

    QList<QPair<uint32_t, uint32_t>> activations;
    QList<QByteArray> startupMessages;

    RootWatch& read()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
                take(*reinterpret_cast<xcb_client_message_event_t*>(event));
            std::free(event);
        }
        return *this;
    }

private:
    void take(const xcb_client_message_event_t& message)
    {
        if (message.type == activeWindow_) activations.append({message.window, message.data.data32[1]});
        if (message.type != begin_ && message.type != more_) return;
        if (message.type == begin_) pending_.clear();
        const auto* bytes = reinterpret_cast<const char*>(message.data.data8);
        const qsizetype length = qstrnlen(bytes, 20);
        pending_.append(bytes, length);
        if (length < 20) startupMessages.append(pending_);  // its closing NUL came
    }
    xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root; }
    xcb_atom_t atom(const char* name) { return ui::x11::atomNamed(x_, name); }

    xcb_connection_t* x_;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    xcb_atom_t begin_ = XCB_ATOM_NONE;
    xcb_atom_t more_ = XCB_ATOM_NONE;
    QByteArray pending_;
};
const std::string kSaveFirst = "リスト内容が変更されているので、まずデータのセーブを行います。";

// The window with the hand-off and MPRIS on the private bus; slots 1, 2 and
// 4 hold tones, written as a load writes them.
struct Window : FormFixture {
    Window()
        : gestures(form()),
          requests(form()),
          handOff(requests, QDBusConnection(kServiceConnection)),
          link(form(), requests, QDBusConnection(kServiceConnection))
    {
        for (int slot : {1, 2, 4}) {
            const std::string name = "tone" + std::to_string(slot) + ".wav";
            fill(slot, media.wav(name, 3000), name);
        }
    }
    std::string cell(int column, int slot) { return form().Title->cell(column, slot); }

    ui::Gestures gestures;
    desktop::RequestQueue requests;
    desktop::HandOffService handOff;
    desktop::MprisLink link;
};

}  // namespace

class HandOffTest : public QObject {
    Q_OBJECT

    PrivateBus bus_;
    std::unique_ptr<ui::test::ShellFolder> folder_;
    std::unique_ptr<Window> w_;

    static QString uriOf(const std::string& path)
    {
        return QUrl::fromLocalFile(QString::fromStdString(path)).toString();
    }
    static QDBusMessage openCall(const QStringList& uris, const desktop::PlatformData& data = {})
    {
        QDBusMessage open = QDBusMessage::createMethodCall(
            desktop::kApplicationName, desktop::kApplicationPath, "org.freedesktop.Application", "Open");
        open << uris << desktop::toVariantMap(data);
        return open;
    }

    // The program started on the private bus in the test's folder, offscreen
    // with silent sound and the folder's settings; `extraEnvironment` holds
    // NAME=VALUE entries besides.
    void startPlayer(QProcess& player, const QStringList& arguments, const QStringList& extraEnvironment = {})
    {
        player.setWorkingDirectory(QString::fromStdString(folder_->path("")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder_->path("config")));
        for (const QString& variable : extraEnvironment)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        player.setProcessEnvironment(environment);
        player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player.start(QStringLiteral(TONVALE_PLAYER), arguments);
        QVERIFY(player.waitForStarted());
    }

    static QVariant propertyOf(QDBusConnection& bus, const QString& service, const char* property)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(service, mpris::Service::kObjectPath,
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << kPlayerInterface << QString::fromLatin1(property);
        const QDBusMessage reply = bus.call(get);
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // The program started as above with `arguments`; it must end with status
    // 0 while the window's event loop runs, and the window then does what it
    // was asked.
    void launchAgain(const QStringList& arguments, const QStringList& extraEnvironment = {})
    {
        QProcess later;
        startPlayer(later, arguments, extraEnvironment);
        if (QTest::currentTestFailed()) return;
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
                w_->requests, QDBusConnection::connectToBus(bus_.address(), laterConnection));
            QCOMPARE(later.name(), desktop::HandOffService::Name::Taken);
        }
        QDBusConnection::disconnectFromBus(laterConnection);
        const desktop::HandOffService alone(w_->requests,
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
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QDBusError::ErrorType>("error");
        QTest::newRow("a URI of no local file")
            << QStringList{"file:///m/fine.wav", "https://example.invalid/x.wav"} << false
            << QDBusError::InvalidArgs;
        QTest::newRow("while the close check runs")
            << QStringList{"file:///m/fine.wav"} << true << QDBusError::Failed;
    }

    // Refused whole, and nothing changes; a later launch would then start a
    // player of its own. The close check's save dialog is cancelled.
    void openRefuses()
    {
        QFETCH(QStringList, uris);
        QFETCH(bool, closing);
        QFETCH(QDBusError::ErrorType, error);
        MprisClient client(bus_.address());
        const auto open = [&] {
            QDBusPendingCall pending = client.bus().asyncCall(openCall(uris));
            QTRY_VERIFY(pending.isFinished());
            QVERIFY(pending.isError());
            QCOMPARE(pending.error().type(), error);
            w_->deliverPosted();
        };
        if (closing) {
            w_->listModified() = true;
            w_->dialogs.listSave->answer(std::nullopt);
            w_->dialogs.listSave->whileOpen = open;
            w_->form().close();
            QCOMPARE(w_->dialogs.listSave->runs, 1);
        } else {
            open();
        }
        w_->deliverPosted();
        QCOMPARE(w_->cell(kPathColumn, 5), std::string());
    }

    // Files handed over and opened by OpenUri while a box is open are taken
    // at once (the later launch ends, no second player starts) and carried
    // out in the order they came once the box has closed: the box of a
    // handler (the save dialog after Save) and a box opened on its own.
    void requestsWaitForTheBoxInOrder_data()
    {
        QTest::addColumn<bool>("inAHandler");
        QTest::newRow("the save dialog") << true;
        QTest::newRow("a modal box") << false;
    }

    void requestsWaitForTheBoxInOrder()
    {
        QFETCH(bool, inAHandler);
        std::string seven;
        for (const char* name : {"five.wav", "six.wav", "seven.wav"}) {
            const std::string made = w_->media.wav(name, 3000);
            if (std::string(name) == "seven.wav")
                seven = made;
            else
                std::filesystem::copy_file(made, folder_->path(name));
        }
        MprisClient client(bus_.address());
        QDialog box(&w_->form());
        box.setWindowModality(Qt::ApplicationModal);
        const auto whileOpen = [&] {
            launchAgain({"five.wav"});
            const QDBusMessage reply =
                client.call(kPlayerInterface, QStringLiteral("OpenUri"), {uriOf(seven)});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            launchAgain({"six.wav"});
            QCOMPARE(client.call(kRootInterface, QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
            w_->deliverPosted();
            QCOMPARE(w_->cell(kPathColumn, 5), std::string());
        };
        w_->form().show();
        if (inAHandler) {
            w_->dialogs.listSave->answer(std::nullopt);
            w_->dialogs.listSave->whileOpen = whileOpen;
            FormFixture::click(w_->form().btSave);
        } else {
            box.show();
            whileOpen();
            box.hide();
        }
        w_->deliverPosted();
        QCOMPARE(w_->cell(kPathColumn, 5), folder_->path("five.wav"));
        QCOMPARE(w_->cell(kPathColumn, 6), seven);
        QCOMPARE(w_->cell(kPathColumn, 7), folder_->path("six.wav"));
        QCOMPARE(w_->gestures.state().track, 7);
        // Quit came last: its close check ran once all the files were in.
        QVERIFY(!w_->form().isVisible());
        QVERIFY(w_->dialogs.errors.empty());
    }

    void aMissingFileIsJudgedByItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byOpenUri");
        QTest::addColumn<bool>("asList");
        QTest::newRow("a Wave name handed over") << "gone.wav" << false << false;
        QTest::newRow("a Wave name by OpenUri") << "gone.wav" << true << false;
        QTest::newRow("any other name") << "gone" << false << false;
        QTest::newRow("a list name") << "gone.MLF" << false << true;
    }

    // A file that does not exist, handed to a window whose list is modified:
    // a list name is opened as a list (the offer to save, then the list's
    // error); any other name goes into slot 5 as a media file and fails to
    // open as Play's open fails, with no offer to save.
    void aMissingFileIsJudgedByItsName()
    {
        QFETCH(QString, name);
        QFETCH(bool, byOpenUri);
        QFETCH(bool, asList);
        w_->listModified() = true;
        w_->dialogs.listSave->answer(std::nullopt);
        const std::string gone = folder_->path(name.toStdString());
        if (byOpenUri) {
            MprisClient client(bus_.address());
            client.call(kPlayerInterface, QStringLiteral("OpenUri"), {uriOf(gone)});
            w_->deliverPosted();
        } else {
            launchAgain({name});
        }
        if (asList) {
            QCOMPARE(w_->dialogs.informations, std::vector<std::string>{kSaveFirst});
            QCOMPARE(w_->dialogs.errors, std::vector<std::string>{"ﾌｧｲﾙが見つかりません."});
            QCOMPARE(w_->cell(kPathColumn, 5), std::string());
        } else {
            QVERIFY(w_->dialogs.informations.empty());
            QCOMPARE(w_->cell(kPathColumn, 5), gone);
            QCOMPARE(w_->dialogs.errors.size(), size_t{1});
            QVERIFY(!w_->form().Player->DeviceOpen());
            QVERIFY(w_->form().btPlay->down());  // as after Play's failed open
        }
    }

    void aLateHandOffIsDropped_data()
    {
        QTest::addColumn<qint64>("deadlineFromNowUs");
        QTest::addColumn<bool>("taken");
        QTest::newRow("read after its deadline") << qint64{-1} << false;
        QTest::newRow("read in time") << qint64{60'000'000} << true;
    }

    // A call read after its deadline is dropped without an answer; one read
    // in time is taken. A later call shows that the first has been read.
    void aLateHandOffIsDropped()
    {
        QFETCH(qint64, deadlineFromNowUs);
        QFETCH(bool, taken);
        const std::string late = w_->media.wav("late.wav", 3000);
        const std::string next = w_->media.wav("next.wav", 3000);
        desktop::PlatformData data;
        data.deadlineUs = desktop::monotonicNowUs() + deadlineFromNowUs;
        MprisClient client(bus_.address());
        QDBusPendingCall first = client.bus().asyncCall(openCall({uriOf(late)}, data));
        QDBusPendingCall second = client.bus().asyncCall(openCall({uriOf(next)}));
        QTRY_VERIFY(second.isFinished());
        QVERIFY(!second.isError());
        w_->deliverPosted();
        QCOMPARE(first.isFinished(), taken);
        QCOMPARE(w_->cell(kPathColumn, 5), taken ? late : next);
        QCOMPARE(w_->cell(kPathColumn, 6), taken ? next : std::string());
    }

    // The first player, a program of its own here, is stopped (SIGSTOP) when
    // a later launch hands it a file: the launch gives up waiting, starts its
    // own player and plays the file. Once the first player goes on
    // (SIGCONT) it reads the hand-off after its deadline and drops it: a file
    // opened by OpenUri afterwards lands in its slot 1, not after the
    // handed-over one. Exactly one player plays each file.
    void aStoppedPlayerLeavesTheFileToTheLaterLaunch()
    {
        w_.reset();  // the test's own window leaves the name to the first player
        ui::test::MediaFolder media;
        const std::string song = media.wav("song.wav", 30'000);
        const std::string after = media.wav("after.wav", 30'000);
        QProcess first;
        startPlayer(first, {});
        QDBusConnection bus = QDBusConnection(kServiceConnection);
        QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(mpris::Service::kBusName), 30000);
        ::kill(static_cast<pid_t>(first.processId()), SIGSTOP);

        QProcess later;
        startPlayer(later, {QString::fromStdString(song)});
        const QString laterName =
            mpris::Service::kBusName + QStringLiteral(".instance%1").arg(later.processId());
        QTRY_VERIFY_WITH_TIMEOUT(propertyOf(bus, laterName, "PlaybackStatus") == "Playing", 30000);
        QCOMPARE(plain(propertyOf(bus, laterName, "Metadata")).toMap().value("xesam:url").toString(),
                 uriOf(song));

        ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
        QDBusMessage open = QDBusMessage::createMethodCall(
            mpris::Service::kBusName, mpris::Service::kObjectPath, kPlayerInterface, "OpenUri");
        open << uriOf(after);
        QCOMPARE(bus.call(open).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(propertyOf(bus, mpris::Service::kBusName, "PlaybackStatus") == "Playing",
                                 30000);
        const QVariantMap playing = plain(propertyOf(bus, mpris::Service::kBusName, "Metadata")).toMap();
        QCOMPARE(playing.value("xesam:url").toString(), uriOf(after));
        QCOMPARE(playing.value("mpris:trackid"), trackPath(1));
        for (QProcess* player : {&first, &later}) {
            player->terminate();
            QVERIFY(player->waitForFinished(30000));
        }
    }

    // On X11 (run there as desktop.HandOffOnX11): a launch from a launcher
    // that gave it a startup notification id raises the running window at
    // the time of the launch's user action, and ends the launch's startup
    // notification, which no window of the launch would end.
    void aLaunchesActivationReachesTheWindow()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("on X11 only");
        RootWatch root;
        w_->form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->form()));
        launchAgain({}, {"DESKTOP_STARTUP_ID=tonvale-test_TIME4242", "XDG_ACTIVATION_TOKEN=unused-on-x11"});
        const auto window = static_cast<uint32_t>(w_->form().winId());
        QTRY_VERIFY(root.read().activations.contains({window, 4242}));
        QTRY_COMPARE(root.read().startupMessages, QList<QByteArray>{"remove: ID=\"tonvale-test_TIME4242\""});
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
