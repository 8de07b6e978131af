// The MPRIS service on a private bus, seen from a client as a desktop widget
// sees it: methods reach the window's intents (queued, and only when the state
// allows them), properties read the window's snapshot, changes are announced.

#include "FakeWindow.h"
#include "MprisClient.h"
#include "PrivateBus.h"

#include "mpris/Service.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <limits>

#include <memory>

using mpris::PlaybackStatus;
using mpris::Service;
using mpris::Snapshot;

// Each bus test puts a snapshot into a fake window, starts a Service on one named connection to
// the private daemon, and acts through a client on a connection of its own. Calls travel from
// client to service to the window's intent log, while properties and signals travel back. Both
// ends live in this process, so a wait has to run the event loop. Daemon and connections last for
// the whole run; service, window and received signals are renewed between tests. The declaration
// here lets a Snapshot be a column of the test tables.
Q_DECLARE_METATYPE(mpris::Snapshot)

namespace {

// Qt keeps connections by name: initTestCase opens one under this name and start() finds it again.
// It differs from the client's connection, so a call really passes through the daemon.
const QString kServiceConnection = QStringLiteral("service");
// Standard D-Bus error names. The tests compare these and not the message text, since a client can
// only branch on the name.
const QString kUnknownProperty = QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty");
const QString kUnknownInterface = QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString kReadOnly = QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly");

// The introspection data clients have always been given.
const QStringList kIntrospectionOutline{
    "interface org.mpris.MediaPlayer2",
    "property CanQuit b read",
    "property CanRaise b read",
    "property HasTrackList b read",
    "property Identity s read",
    "property DesktopEntry s read",
    "property SupportedUriSchemes as read",
    "property SupportedMimeTypes as read",
    "method Raise()()",
    "method Quit()()",
    "interface org.mpris.MediaPlayer2.Player",
    "property PlaybackStatus s read",
    "property LoopStatus s readwrite",
    "property Rate d readwrite",
    "property Metadata a{sv} read",
    "  org.qtproject.QtDBus.QtTypeName=QVariantMap",
    "property Volume d readwrite",
    "property Position x read",
    "property MinimumRate d read",
    "property MaximumRate d read",
    "property CanGoNext b read",
    "property CanGoPrevious b read",
    "property CanPlay b read",
    "property CanPause b read",
    "property CanSeek b read",
    "property CanControl b read",
    "signal Seeked()(x)",
    "method Next()()",
    "method Previous()()",
    "method Pause()()",
    "method PlayPause()()",
    "method Stop()()",
    "method Play()()",
    "method Seek(x)()",
    "method SetPosition(ox)()",
    "method OpenUri(s)()",
    "interface org.freedesktop.DBus.Properties",
    "method Get(ss)(v)",
    "method Set(ssv)()",
    "method GetAll(s)(a{sv})",
    "  org.qtproject.QtDBus.QtTypeName.Out0=QVariantMap",
    "signal PropertiesChanged()(sa{sv}as)",
    "  org.qtproject.QtDBus.QtTypeName.Out1=QVariantMap",
    "interface org.freedesktop.DBus.Introspectable",
    "method Introspect()(s)",
    "interface org.freedesktop.DBus.Peer",
    "method Ping()()",
    "method GetMachineId()(s)",
};

// Track 3 of a list with filled slots before and after it, playing 10 s in:
// every intent is allowed.
Snapshot playingTrack3()
{
    // Loop, volume and ending keep their defaults. The tables further down count on that: they
    // expect volume 1.0, LoopStatus "None" and a window that still takes URIs unless a test
    // changes the field.
    Snapshot s;
    s.status = PlaybackStatus::Playing;
    s.track = 3;
    // Full-width letters and a kanji show that the title crosses the bus unchanged, neither folded
    // to ASCII nor damaged in encoding.
    s.title = QStringLiteral("Ｓｏｎｇ 曲");
    s.path = "/music/three.wav";
    // Times are in microseconds: 30 s long and 10 s in, which leaves 20 s. The Seek rows are built
    // on that remainder, so changing either number moves their boundary.
    s.lengthUs = 30'000'000;
    s.positionUs = 10'000'000;
    s.canPlay = s.canPause = s.canSeek = s.canGoNext = s.canGoPrevious = true;
    return s;
}

Snapshot pausedTrack3()
{
    Snapshot s = playingTrack3();
    s.status = PlaybackStatus::Paused;
    // Seeking and playing stay allowed while paused; only Pause has nothing left to do. The rows
    // "Pause while paused" and "Rate 0.0 while paused" depend on this flag.
    s.canPause = false;
    return s;
}

// Slot 3 filled, nothing open.
Snapshot stoppedTrack3()
{
    Snapshot s = playingTrack3();
    s.status = PlaybackStatus::Stopped;
    // With no open track the length is unknown, and zero makes the service leave mpris:length out
    // of the metadata. canPlay stays true because the slot still has a file, so Play works from
    // here.
    s.lengthUs = s.positionUs = 0;
    s.canPause = s.canSeek = false;
    return s;
}

// A member as the object's introspection data gives it: a property's type and
// access ("x read"), the argument types a method takes or a signal sends
// ("(ox)"; a signal's arguments are all "out"); empty when the member is missing.
QString introspected(const QString& xml, const QString& interface, const QString& kind, const QString& name)
{
    // Reads forward to the wanted member and gathers its argument types until its end tag. For
    // SetPosition the start tag sets inMember, the two arguments append "o" and "x", and the end
    // tag returns "(ox)".
    QXmlStreamReader reader(xml);
    QString currentInterface;
    bool inMember = false;
    QString arguments;
    while (!reader.atEnd()) {
        reader.readNext();
        // This test must stand before the start-tag filter below, which skips end tags and would
        // let the member's arguments run on into the next one.
        if (reader.isEndElement() && inMember && reader.name() == kind)
            return QLatin1Char('(') + arguments + QLatin1Char(')');
        if (!reader.isStartElement()) continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // The enclosing interface is remembered because a member name counts only within its
        // interface; a member of the same name elsewhere must not match.
        if (reader.name() == QLatin1String("interface"))
            currentInterface = attributes.value("name").toString();
        else if (currentInterface == interface && reader.name() == kind && attributes.value("name") == name)
            inMember = true;
        else if (inMember && reader.name() == QLatin1String("arg") &&
                 (kind == QLatin1String("signal") || attributes.value("direction") != QLatin1String("out")))
            arguments += attributes.value("type");
        // A property carries its type and access on its own start tag, so the answer is complete
        // at once, as in "x read" for Position. Waiting for the end tag would give "()" instead.
        if (inMember && kind == QLatin1String("property"))
            return attributes.value("type").toString() + QLatin1Char(' ') +
                   attributes.value("access").toString();
    }
    // Reached when the member is absent, and also when the text is empty or not well-formed XML,
    // since the reader counts as at its end after an error. An empty result matches none of the
    // expected signatures.
    return {};
}

// The object's introspection data, one line a member in document order:
// "interface NAME", "method NAME(in)(out)", "signal NAME(args)",
// "property NAME TYPE ACCESS", each member followed by its annotations.
QStringList introspectionOutline(const QString& xml)
{
    // Builds the outline in one pass. Interfaces and properties are complete at their start tag,
    // while methods and signals get a line there and their signature only at the end tag, once
    // their arguments have been read.
    QXmlStreamReader reader(xml);
    QStringList lines;
    // An index and not a reference, because annotation lines may be appended while the member is
    // still open, and growing the list can move its elements.
    qsizetype member = 0;  // the line of the method or signal being read
    QString in;
    QString out;
    while (!reader.atEnd()) {
        reader.readNext();
        // Views into the reader's own data, good only until the next readNext(), so they are taken
        // anew on each pass.
        const QStringView element = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value("name").toString();
        // Completes the member's first line even when annotation lines already follow it. GetAll
        // begins as "method GetAll", collects "s" as in and "a{sv}" as out, and ends as "method
        // GetAll(s)(a{sv})" above its annotation. The expected list has signal arguments in the
        // second pair, as in "signal Seeked()(x)".
        if (reader.isEndElement() && (element == u"method" || element == u"signal"))
            lines[member] += QLatin1Char('(') + in + QStringLiteral(")(") + out + QLatin1Char(')');
        if (!reader.isStartElement()) continue;
        // An interface also sets the index, but only the end of a method or signal writes through
        // it, and each of those has set it again by then. Clearing both argument strings keeps one
        // member's types out of the next.
        if (element == u"interface" || element == u"method" || element == u"signal") {
            member = lines.size();
            lines << element.toString() + QLatin1Char(' ') + name;
            in.clear();
            out.clear();
        } else if (element == u"property") {
            lines << QStringLiteral("property %1 %2 %3")
                         .arg(name, attributes.value("type"), attributes.value("access"));
        } else if (element == u"arg") {
            (attributes.value("direction") == u"out" ? out : in) += attributes.value("type");
        } else if (element == u"annotation") {
            // The two leading blanks set an annotation apart from a member. Its place in the list
            // shows its owner: the QVariantMap annotation below Metadata belongs to Metadata.
            lines << QStringLiteral("  %1=%2").arg(name, attributes.value("value"));
        }
    }
    return lines;
}

}  // namespace

// Qt Test runs each private slot as a test, taking rows from the slot of the same name with _data
// where there is one. Members are destroyed in reverse order, so the service goes before the
// window it reads, and the client before the daemon it is connected to. Keep that order when
// adding members.
class ServiceTest : public QObject {
    Q_OBJECT

    PrivateBus bus_;
    // Held by pointer because it needs the daemon's address, which initTestCase checks first.
    std::unique_ptr<MprisClient> client_;
    FakeWindow window_;
    // Held by pointer so that each test can build its own service over a chosen state, and destroy
    // it midway to see what the bus shows afterwards.
    std::unique_ptr<Service> service_;

    // Gives the window its state before the service exists, so the service starts from that state
    // and a later refresh() announces only what differs from it. The name check shows that the
    // service got the plain bus name, which needs the previous test's service to be gone.
    void start(const Snapshot& state)
    {
        window_.state = state;
        service_ = std::make_unique<Service>(window_, QDBusConnection(kServiceConnection));
        QCOMPARE(service_->busName(), Service::kBusName);
    }

    // Calls Stop, which is always allowed, and waits for it to reach the
    // window: intents queued before it have run by then.
    void drainIntents()
    {
        client_->call(kPlayerInterface, QStringLiteral("Stop"));
        // The wait runs the event loop until the marker arrives. The empty check comes first
        // because last() may not be called on an empty list.
        QTRY_VERIFY(!window_.intents.isEmpty() && window_.intents.last() == QStringLiteral("stop"));
        // Takes the marker off again so the caller compares only its own intents: "pause", "stop"
        // becomes "pause", and a refused call leaves an empty list.
        window_.intents.removeLast();
    }

private slots:
    // Qt Test runs this once before the tests, and a failure here keeps them from running. That is
    // why the daemon and both connections are checked in this place and not in each test.
    void initTestCase()
    {
        QVERIFY2(!bus_.address().isEmpty(), "dbus-daemon did not start");
        // The connection is stored under its name in Qt's own table, so the temporary object
        // returned here may go; start() looks it up later.
        QVERIFY(QDBusConnection::connectToBus(bus_.address(), kServiceConnection).isConnected());
        client_ = std::make_unique<MprisClient>(bus_.address());
        QVERIFY(client_->bus().isConnected());
    }

    // Runs after each test and each table row, failed ones included, so no row sees what an
    // earlier one left.
    void cleanup()
    {
        // The service goes first: it refers to the window about to be replaced, and it holds the
        // bus name that the next start() must obtain.
        service_.reset();
        // Assigning a fresh window also drops onIntent. Some handlers capture locals of the test
        // that set them, and these no longer exist once that test has returned.
        window_ = FakeWindow{};
        // Tests count signals from zero and look at the first one, so leftovers would shift both.
        client_->received.clear();
    }

    // Closes both connections while the daemon is still running; the daemon itself ends later,
    // with bus_.
    void cleanupTestCase()
    {
        client_.reset();
        QDBusConnection::disconnectFromBus(kServiceConnection);
    }

    void ownsTheBusNameUntilDestroyed()
    {
        start(stoppedTrack3());
        QDBusConnectionInterface* daemon = client_->bus().interface();
        // The daemon answers with the owner's unique connection name, which must be the service
        // connection's own. Asking the daemon, and not the service, shows what other programs on
        // the bus see.
        QCOMPARE(daemon->serviceOwner(Service::kBusName).value(),
                 QDBusConnection(kServiceConnection).baseService());
        // No waiting follows, so the name has to be given up by the time the destructor returns.
        service_.reset();
        QVERIFY(!daemon->isServiceRegistered(Service::kBusName).value());
    }

    void secondPlayerTakesAnInstanceName()
    {
        start(stoppedTrack3());
        // A connection of its own stands for a second program. On the first connection the daemon
        // would see the present owner asking for its name again, and there would be no conflict.
        QDBusConnection other = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("other"));
        // Declared outside the block so that it outlives the service using it. The block in turn
        // ends that service before its connection is closed below.
        FakeWindow otherWindow;
        {
            Service second(otherWindow, other);
            // The process id makes the name unique among running players: process 4242 would get
            // the plain name followed by ".instance4242".
            const QString expected = Service::kBusName + QStringLiteral(".instance") +
                                     QString::number(QCoreApplication::applicationPid());
            QCOMPARE(second.busName(), expected);
            QCOMPARE(client_->bus().interface()->serviceOwner(expected).value(), other.baseService());
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
        // The first player must still own the plain name after the second has come and gone.
        QCOMPARE(client_->bus().interface()->serviceOwner(Service::kBusName).value(),
                 QDBusConnection(kServiceConnection).baseService());
    }

    // All rows run against playingTrack3(), 10 s into 30 s, where each intent is allowed. What a
    // row expects is the line FakeWindow logs, arguments included.
    void methodReachesIntent_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("intent");

        const QString player = kPlayerInterface;
        QTest::newRow("Play") << player << "Play" << QVariantList{} << "play";
        QTest::newRow("Pause") << player << "Pause" << QVariantList{} << "pause";
        QTest::newRow("PlayPause") << player << "PlayPause" << QVariantList{} << "playPause";
        QTest::newRow("Stop") << player << "Stop" << QVariantList{} << "stop";
        QTest::newRow("Next") << player << "Next" << QVariantList{} << "next";
        QTest::newRow("Previous") << player << "Previous" << QVariantList{} << "previous";
        // The offset must be a qlonglong to go out as a 64-bit integer, D-Bus type x. A plain int
        // would be sent as type i and not fit Seek's signature.
        QTest::newRow("Seek back") << player << "Seek" << QVariantList{qlonglong(-2'000'000)}
                                   << "seek -2000000";
        // 10 s + 20 s lands exactly on the 30 s length, which still counts as a seek within the
        // track.
        QTest::newRow("Seek to the end")
            << player << "Seek" << QVariantList{qlonglong(20'000'000)} << "seek 20000000";
        // One microsecond more gives 30000001 against a length of 30000000. MPRIS has a seek past
        // the end act like Next, and here it reaches the window as its own intent, advance.
        QTest::newRow("Seek past the end")
            << player << "Seek" << QVariantList{qlonglong(20'000'001)} << "advance";
        // Adding this offset to the 10 s position does not fit in 64 bits. The expected intent is
        // still advance, so the comparison with the end has to be made without that sum wrapping
        // to a negative number.
        QTest::newRow("Seek by the largest offset")
            << player << "Seek" << QVariantList{std::numeric_limits<qlonglong>::max()} << "advance";
        QTest::newRow("SetPosition") << player << "SetPosition"
                                     << QVariantList{trackPath(3), qlonglong(4'000'000)}
                                     << "setPosition 3 4000000";
        // The end itself is a valid position; the first refused one is 30000001, tested in the
        // table of ignored calls.
        QTest::newRow("SetPosition at the end")
            << player << "SetPosition" << QVariantList{trackPath(3), qlonglong(30'000'000)}
            << "setPosition 3 30000000";
        QTest::newRow("Raise") << kRootInterface << "Raise" << QVariantList{} << "raise";
        QTest::newRow("Quit") << kRootInterface << "Quit" << QVariantList{} << "quit";
    }

    void methodReachesIntent()
    {
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, intent);
        start(playingTrack3());

        const QDBusMessage reply = client_->call(interface, method, args);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The intent is queued and may run after the reply has arrived, hence the retrying
        // comparison. Comparing the whole list also shows that one call gives one intent.
        QTRY_COMPARE(window_.intents, QStringList{intent});
    }

    // What MPRIS says has no effect in a state reaches nothing, judged by the
    // state when the intent's turn comes.
    void methodIgnoredInState_data()
    {
        QTest::addColumn<Snapshot>("state");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");

        Snapshot emptySlot;  // slot 1 without a file, nothing before or after
        // Both neighbours start from a state that allows everything and clear one flag, so that
        // flag alone can be the reason a call is ignored.
        Snapshot lastSlot = playingTrack3();
        lastSlot.canGoNext = false;
        Snapshot firstSlot = playingTrack3();
        firstSlot.canGoPrevious = false;

        QTest::newRow("Play on an empty slot") << emptySlot << "Play" << QVariantList{};
        QTest::newRow("PlayPause on an empty slot") << emptySlot << "PlayPause" << QVariantList{};
        QTest::newRow("Pause while paused") << pausedTrack3() << "Pause" << QVariantList{};
        QTest::newRow("Pause while stopped") << stoppedTrack3() << "Pause" << QVariantList{};
        QTest::newRow("Next after the last filled slot") << lastSlot << "Next" << QVariantList{};
        QTest::newRow("Previous before the first") << firstSlot << "Previous" << QVariantList{};
        QTest::newRow("Seek with no track open")
            << stoppedTrack3() << "Seek" << QVariantList{qlonglong(1'000'000)};
        QTest::newRow("SetPosition with no track open")
            << stoppedTrack3() << "SetPosition" << QVariantList{trackPath(3), qlonglong(0)};
        // The track id guards against a late request: a widget that still shows track 2 must not
        // move the position in track 3.
        QTest::newRow("SetPosition of another track")
            << playingTrack3() << "SetPosition" << QVariantList{trackPath(2), qlonglong(1'000'000)};
        // NoTrack is the path MPRIS reserves for "no track". It names no slot, so it can never
        // match the current one.
        QTest::newRow("SetPosition of no track")
            << playingTrack3() << "SetPosition"
            << QVariantList{QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack")),
                            qlonglong(0)};
        QTest::newRow("SetPosition before the start")
            << playingTrack3() << "SetPosition" << QVariantList{trackPath(3), qlonglong(-1)};
        // One microsecond beyond the length is ignored here, whereas Seek beyond the end advances;
        // MPRIS defines the two methods differently.
        QTest::newRow("SetPosition past the end")
            << playingTrack3() << "SetPosition" << QVariantList{trackPath(3), qlonglong(30'000'001)};
    }

    void methodIgnoredInState()
    {
        QFETCH(Snapshot, state);
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        start(state);

        // An ignored call still gets a normal reply, not an error: having no effect is a valid
        // outcome in MPRIS.
        QCOMPARE(client_->call(kPlayerInterface, method, args).type(), QDBusMessage::ReplyMessage);
        // Without this the list could be compared before the queue had run, and an intent wrongly
        // let through would go unnoticed.
        drainIntents();
        QCOMPARE(window_.intents, QStringList{});
    }

    // The intent is judged when it runs: a Pause asked right after a Play is
    // allowed by the Play's outcome, not refused by the state it was asked in.
    void intentsJudgedByTheStateTheyMeet()
    {
        start(stoppedTrack3());
        // Plays the part of the real window, whose state changes while it handles the intent. The
        // Pause waiting behind it then meets a playing track.
        window_.onIntent = [this] {
            if (window_.intents.last() == QStringLiteral("play")) window_.state = playingTrack3();
        };
        QDBusConnection bus = client_->bus();
        const auto message = [](const char* method) {
            return QDBusMessage::createMethodCall(Service::kBusName, Service::kObjectPath, kPlayerInterface,
                                                  QString::fromLatin1(method));
        };
        // Both calls are sent before the event loop runs again. Waiting for Play's reply first
        // could let its intent finish before Pause was even asked, and the test would show nothing
        // about the queue.
        QDBusPendingCall play = bus.asyncCall(message("Play"));
        QDBusPendingCall pause = bus.asyncCall(message("Pause"));
        // stoppedTrack3() has canPause false, so a check made on arrival would drop the Pause and
        // leave only "play".
        QTRY_COMPARE(window_.intents, (QStringList{"play", "pause"}));
        QTRY_VERIFY(play.isFinished() && pause.isFinished());  // the replies follow the intents
    }

    // An intent that opens a modal box (a nested event loop) must not hold up
    // the reply: the client has its answer while the intent is still running.
    void replyDoesNotWaitForTheIntent()
    {
        start(stoppedTrack3());
        // Sent without waiting, because the handler below needs the pending call to watch for its
        // reply from inside the running intent.
        QDBusPendingCall play = client_->bus().asyncCall(QDBusMessage::createMethodCall(
            Service::kBusName, Service::kObjectPath, kPlayerInterface, QStringLiteral("Play")));
        bool answeredWhileRunning = false;
        // The call cannot be handled before the event loop runs, so setting the handler after
        // sending is early enough. qWaitFor runs a nested event loop as a modal box would, and
        // gives false if the reply has not come when its time is up.
        window_.onIntent = [&] { answeredWhileRunning = QTest::qWaitFor([&] { return play.isFinished(); }); };
        // "play" is logged before the handler runs, but the comparison is made only after event
        // processing returns, when the nested wait is over and its result is set.
        QTRY_COMPARE(window_.intents, QStringList{"play"});
        QVERIFY(answeredWhileRunning);
        QCOMPARE(play.reply().type(), QDBusMessage::ReplyMessage);
    }

    // After an intent the service announces what it changed by itself.
    void intentAnnouncesItsOutcome()
    {
        start(stoppedTrack3());
        // The test never calls refresh() itself, so the signal awaited below can only come from
        // the service acting after the intent.
        window_.onIntent = [this] { window_.state = playingTrack3(); };
        client_->call(kPlayerInterface, QStringLiteral("Play"));
        QTRY_COMPARE(client_->received.size(), 1);
        QCOMPARE(client_->changedProperties(0).value(QStringLiteral("PlaybackStatus")),
                 QVariant(QStringLiteral("Playing")));
    }

    // A local file reaches the window; any other scheme is refused and
    // changes nothing, and so is every URI while the window is ending.
    void openUriOpensLocalFilesOnly()
    {
        start(stoppedTrack3());
        // The URI is percent-encoded UTF-8: %C3%BC is "ü" and %20 a blank. The expected log line
        // shows them decoded because FakeWindow logs QUrl::toString(), which decodes for reading.
        const QString local = QStringLiteral("file:///music/f%C3%BCnf%20four.wav");
        const QDBusMessage opened = client_->call(kPlayerInterface, QStringLiteral("OpenUri"), {local});
        QCOMPARE(opened.type(), QDBusMessage::ReplyMessage);
        for (const QString& uri :
             {QStringLiteral("https://example.invalid/four.wav"), QStringLiteral("four.wav")}) {
            const QDBusMessage reply = client_->call(kPlayerInterface, QStringLiteral("OpenUri"), {uri});
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
        }
        // Set on the window without a refresh(), so the refusal has to come from the state read at
        // the time of the call. The error name differs as well: Failed for a window that is
        // ending, NotSupported for a URI it could not open anyway.
        window_.state.ending = true;
        const QDBusMessage ending = client_->call(kPlayerInterface, QStringLiteral("OpenUri"), {local});
        QCOMPARE(ending.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
        // The marker works here too, since Stop still reaches a window that is ending.
        drainIntents();
        // Only the first of the four calls may have left a trace.
        QCOMPARE(window_.intents, QStringList{QStringLiteral("openUri file:///music/fünf four.wav")});
    }

    // Each map lists just the properties its row is about; the test checks these and passes over
    // the others. Metadata is compared as a whole map, so a key that should be missing is checked
    // as well.
    void playerPropertiesReadTheSnapshot_data()
    {
        QTest::addColumn<Snapshot>("state");
        QTest::addColumn<QVariantMap>("expected");

        QVariantMap playing{
            {"PlaybackStatus", "Playing"},
            {"LoopStatus", "Playlist"},
            {"Position", qlonglong(10'000'000)},
            {"Rate", 1.0},
            {"MinimumRate", 1.0},
            {"MaximumRate", 1.0},
            {"Volume", 1.0},
            {"CanControl", true},
            {"CanPlay", true},
            {"CanPause", true},
            {"CanSeek", true},
            {"CanGoNext", true},
            {"CanGoPrevious", true},
            {"Metadata", QVariantMap{{"mpris:trackid", trackPath(3)},
                                     {"mpris:length", qlonglong(30'000'000)},
                                     {"xesam:title", QStringLiteral("Ｓｏｎｇ 曲")},
                                     {"xesam:url", "file:///music/three.wav"}}},
        };
        Snapshot repeatOn = playingTrack3();
        repeatOn.loop = true;
        QTest::newRow("playing with Repeat") << repeatOn << playing;

        // A Shift-JIS name and a blank: each such byte escaped as it is.
        Snapshot paused = pausedTrack3();
        // The path is a string of bytes, not text: 8B C8 is no valid UTF-8 and would be lost in a
        // conversion to QString and back. Each byte is escaped alone, giving %8B%C8, and the blank
        // gives %20. The blank also ends the \xc8 escape, which would swallow a hex digit placed
        // right after it.
        paused.path = "/music/\x8b\xc8 1.mid";
        paused.volume = 0.25;
        QVariantMap pausedExpected{
            {"PlaybackStatus", "Paused"},
            {"LoopStatus", "None"},
            {"Volume", 0.25},
            {"CanPause", false},
            {"Metadata", QVariantMap{{"mpris:trackid", trackPath(3)},
                                     {"mpris:length", qlonglong(30'000'000)},
                                     {"xesam:title", QStringLiteral("Ｓｏｎｇ 曲")},
                                     {"xesam:url", "file:///music/%8B%C8%201.mid"}}},
        };
        QTest::newRow("paused, a name that is not UTF-8") << paused << pausedExpected;

        // Stopped: no length known; the slot has no title.
        Snapshot untitled = stoppedTrack3();
        // An empty title must leave xesam:title out altogether, not send it empty; the zero length
        // does the same for mpris:length.
        untitled.title.clear();
        QVariantMap stoppedExpected{
            {"PlaybackStatus", "Stopped"},
            {"Position", qlonglong(0)},
            {"CanPlay", true},
            {"CanPause", false},
            {"CanSeek", false},
            {"Metadata",
             QVariantMap{{"mpris:trackid", trackPath(3)}, {"xesam:url", "file:///music/three.wav"}}},
        };
        QTest::newRow("stopped, untitled") << untitled << stoppedExpected;

        // Even without a file the metadata keeps one entry, the NoTrack id, which tells a client
        // that there is no current track.
        QVariantMap emptyExpected{
            {"PlaybackStatus", "Stopped"},
            {"CanPlay", false},
            {"CanGoNext", false},
            {"CanGoPrevious", false},
            {"Metadata", QVariantMap{{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(
                                                           "/org/mpris/MediaPlayer2/TrackList/NoTrack"))}}},
        };
        QTest::newRow("the current slot holds no file") << Snapshot{} << emptyExpected;
    }

    void playerPropertiesReadTheSnapshot()
    {
        QFETCH(Snapshot, state);
        QFETCH(QVariantMap, expected);
        start(state);

        const QVariantMap all = client_->getAll(kPlayerInterface);
        // Walks the expected keys, not the received ones. A property that is missing reads as an
        // invalid value and fails, and the message names the key.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(all.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // A relative path is a file of the current directory, as the player opens it.
    void relativePathUrlIsAbsolute()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString before = QDir::currentPath();
        // The folder must be current before the service starts and until the metadata has been
        // read, so that the relative path is resolved against it whenever the service does so.
        QVERIFY(QDir::setCurrent(folder.path()));
        Snapshot state = stoppedTrack3();
        state.path = "songs/four.mid";
        start(state);
        const QVariantMap metadata = client_->get(kPlayerInterface, QStringLiteral("Metadata")).toMap();
        // Restored before the comparison, because a failed QCOMPARE returns at once and would
        // leave later tests inside a folder that is about to be deleted.
        QDir::setCurrent(before);
        // The temporary folder may be reached through a symbolic link, while the current directory
        // is reported with links resolved. The canonical path makes the two sides agree.
        QCOMPARE(metadata.value(QStringLiteral("xesam:url")).toString(),
                 QStringLiteral("file://") + QDir(folder.path()).canonicalPath() + "/songs/four.mid");
    }

    // Reads follow the window at the moment they are asked, not the last refresh.
    void positionReadsTheWindowNow()
    {
        start(playingTrack3());
        // Changed without a refresh(); a value kept from the start would read 10000000.
        window_.state.positionUs = 12'345'678;
        QCOMPARE(client_->get(kPlayerInterface, QStringLiteral("Position")), QVariant(qlonglong(12'345'678)));
    }

    // Clients such as the desktop shell's check types strictly: a position
    // must be a 64-bit integer, metadata a dictionary of variants.
    void introspectionGivesTheMprisTypes_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("signature");

        const QString player = kPlayerInterface;
        const QString root = kRootInterface;
        // The expected text has the form introspected() returns: type and access for a property,
        // bracketed argument types for a method or signal. In D-Bus codes x is a 64-bit integer, d
        // a double, b a boolean, s a string, o an object path, and a{sv} a dictionary from strings
        // to variants.
        QTest::newRow("Position") << player << "property"
                                  << "Position"
                                  << "x read";
        QTest::newRow("Metadata") << player << "property"
                                  << "Metadata"
                                  << "a{sv} read";
        QTest::newRow("LoopStatus") << player << "property"
                                    << "LoopStatus"
                                    << "s readwrite";
        QTest::newRow("PlaybackStatus") << player << "property"
                                        << "PlaybackStatus"
                                        << "s read";
        QTest::newRow("Rate") << player << "property"
                              << "Rate"
                              << "d readwrite";
        QTest::newRow("MinimumRate") << player << "property"
                                     << "MinimumRate"
                                     << "d read";
        QTest::newRow("Volume") << player << "property"
                                << "Volume"
                                << "d readwrite";
        QTest::newRow("CanSeek") << player << "property"
                                 << "CanSeek"
                                 << "b read";
        QTest::newRow("SupportedMimeTypes") << root << "property"
                                            << "SupportedMimeTypes"
                                            << "as read";
        QTest::newRow("SetPosition") << player << "method"
                                     << "SetPosition"
                                     << "(ox)";
        QTest::newRow("Seek") << player << "method"
                              << "Seek"
                              << "(x)";
        QTest::newRow("OpenUri") << player << "method"
                                 << "OpenUri"
                                 << "(s)";
        QTest::newRow("PlayPause") << player << "method"
                                   << "PlayPause"
                                   << "()";
        QTest::newRow("Seeked") << player << "signal"
                                << "Seeked"
                                << "(x)";
        QTest::newRow("Raise") << root << "method"
                               << "Raise"
                               << "()";
    }

    void introspectionGivesTheMprisTypes()
    {
        QFETCH(QString, interface);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, signature);
        start(stoppedTrack3());

        const QDBusMessage reply = client_->call(QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                 QStringLiteral("Introspect"));
        const QString xml = reply.arguments().value(0).toString();
        QCOMPARE(introspected(xml, interface, kind, name), signature);
    }

    void rootProperties()
    {
        start(stoppedTrack3());
        // The media types come from a string set by the build, split at single blanks. They are
        // compared as a list, so their order counts too.
        const QVariantMap expected{
            {"Identity", "Tonvale Player"},
            {"DesktopEntry", "tonvale-player"},
            {"SupportedUriSchemes", QStringList{"file"}},
            {"SupportedMimeTypes", QStringLiteral(TONVALE_MEDIA_TYPES).split(u' ')},
            {"CanQuit", true},
            {"CanRaise", true},
            {"HasTrackList", false},
        };
        // The whole map is compared, so a property added to the root interface needs a line here.
        QCOMPARE(client_->getAll(kRootInterface), expected);
    }

    // The third column must be the exact difference between the two states as clients see it: an
    // unchanged property in the signal fails just as a missing one does.
    void propertiesChangedOnChange_data()
    {
        QTest::addColumn<Snapshot>("before");
        QTest::addColumn<Snapshot>("after");
        QTest::addColumn<QVariantMap>("changed");

        const QVariantMap playingMetadata{{"mpris:trackid", trackPath(3)},
                                          {"mpris:length", qlonglong(30'000'000)},
                                          {"xesam:title", QStringLiteral("Ｓｏｎｇ 曲")},
                                          {"xesam:url", "file:///music/three.wav"}};
        // Lacks mpris:length, since a stopped track has no known length. That is why both play and
        // stop announce Metadata although track, title and path stay the same.
        const QVariantMap stoppedMetadata{{"mpris:trackid", trackPath(3)},
                                          {"xesam:title", QStringLiteral("Ｓｏｎｇ 曲")},
                                          {"xesam:url", "file:///music/three.wav"}};
        const Snapshot paused = pausedTrack3();
        Snapshot repeatOn = stoppedTrack3();
        repeatOn.loop = true;
        // Still playing and of the same length, so only Metadata and CanGoNext differ from track
        // 3. The cleared title must vanish from the new metadata and not linger from the old.
        Snapshot track4 = playingTrack3();
        track4.track = 4;
        track4.title.clear();
        track4.path = "/music/four.mid";
        track4.canGoNext = false;

        QTest::newRow("play") << stoppedTrack3() << playingTrack3()
                              << QVariantMap{{"PlaybackStatus", "Playing"},
                                             {"CanPause", true},
                                             {"CanSeek", true},
                                             {"Metadata", playingMetadata}};
        // Metadata is absent because nothing in it changes on a pause, and CanSeek because a
        // paused track can still be sought.
        QTest::newRow("pause") << playingTrack3() << paused
                               << QVariantMap{{"PlaybackStatus", "Paused"}, {"CanPause", false}};
        QTest::newRow("resume") << paused << playingTrack3()
                                << QVariantMap{{"PlaybackStatus", "Playing"}, {"CanPause", true}};
        QTest::newRow("stop") << playingTrack3() << stoppedTrack3()
                              << QVariantMap{{"PlaybackStatus", "Stopped"},
                                             {"CanPause", false},
                                             {"CanSeek", false},
                                             {"Metadata", stoppedMetadata}};
        QTest::newRow("Repeat checked")
            << stoppedTrack3() << repeatOn << QVariantMap{{"LoopStatus", "Playlist"}};
        QTest::newRow("Repeat cleared") << repeatOn << stoppedTrack3() << QVariantMap{{"LoopStatus", "None"}};
        Snapshot halfVolume = playingTrack3();
        halfVolume.volume = 0.5;
        QTest::newRow("volume") << playingTrack3() << halfVolume << QVariantMap{{"Volume", 0.5}};
        QTest::newRow("next track") << playingTrack3() << track4
                                    << QVariantMap{{"CanGoNext", false},
                                                   {"Metadata",
                                                    QVariantMap{{"mpris:trackid", trackPath(4)},
                                                                {"mpris:length", qlonglong(30'000'000)},
                                                                {"xesam:url", "file:///music/four.mid"}}}};
    }

    void propertiesChangedOnChange()
    {
        QFETCH(Snapshot, before);
        QFETCH(Snapshot, after);
        QFETCH(QVariantMap, changed);
        start(before);

        window_.state = after;
        service_->refresh();
        service_->refresh();  // nothing new: no second signal
        window_.state.loop = !window_.state.loop;
        service_->refresh();  // a second signal, to show the first came alone
        // Signals sent on one connection arrive in the order they were sent, so the first one
        // received belongs to the first refresh.
        QTRY_COMPARE(client_->received.size(), 2);
        const QDBusMessage& signal = client_->received.first();
        QCOMPARE(signal.member(), QStringLiteral("PropertiesChanged"));
        QCOMPARE(signal.arguments().value(0).toString(), kPlayerInterface);
        QCOMPARE(client_->changedProperties(0), changed);
        // The third argument names properties that changed without their value being sent. It
        // stays empty because the new values are in the signal itself.
        QCOMPARE(signal.arguments().value(2).toStringList(), QStringList{});
    }

    void positionAloneIsNotAnnounced()
    {
        start(playingTrack3());
        // 0.1 s further on, as in normal playing. MPRIS clients work out the position from the
        // rate and learn of jumps through Seeked, so announcing each step would only flood the
        // bus.
        window_.state.positionUs += 100'000;
        service_->refresh();
        // A change that is announced gives the test something to wait for. A signal for the
        // position would have been sent earlier and so arrived first.
        window_.state.loop = true;
        service_->refresh();
        QTRY_COMPARE(client_->received.size(), 1);
        QCOMPARE(client_->changedProperties(0), (QVariantMap{{"LoopStatus", "Playlist"}}));
    }

    void seekedWhenTold()
    {
        start(playingTrack3());
        // The signal must carry the position passed in, 4.5 s, and not the snapshot's, which is
        // still 10 s.
        service_->seeked(4'500'000);
        QTRY_COMPARE(client_->received.size(), 1);
        const QDBusMessage& signal = client_->received.first();
        QCOMPARE(signal.member(), QStringLiteral("Seeked"));
        QCOMPARE(signal.arguments(), QVariantList{qlonglong(4'500'000)});
    }

    // Clients read the whole interface from the introspection data: it lists
    // each interface once, with every member it had.
    void introspectionListsEveryMember()
    {
        start(stoppedTrack3());
        const QDBusMessage reply = client_->call(QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                 QStringLiteral("Introspect"));
        // The outline is compared line by line, so the order of interfaces and members counts as
        // well as their types. Changing the interface means changing the expected list with it.
        QCOMPARE(introspectionOutline(reply.arguments().value(0).toString()), kIntrospectionOutline);
    }

    // A value of the wrong D-Bus type is refused as MPRIS and D-Bus ask, and
    // reaches the window not at all; read-only and unknown properties answer
    // as they always did.
    void setRefused_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("error");

        const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        const QString player = kPlayerInterface;
        QTest::newRow("LoopStatus as int32") << player << "LoopStatus" << QVariant(3) << invalid;
        QTest::newRow("LoopStatus as boolean") << player << "LoopStatus" << QVariant(true) << invalid;
        QTest::newRow("LoopStatus as double") << player << "LoopStatus" << QVariant(1.0) << invalid;
        // An object path holds text but is a D-Bus type of its own, so it must not pass for a
        // string.
        QTest::newRow("LoopStatus as object path")
            << player << "LoopStatus" << QVariant::fromValue(QDBusObjectPath("/Playlist")) << invalid;
        QTest::newRow("LoopStatus as string array")
            << player << "LoopStatus" << QVariant(QStringList{"Playlist"}) << invalid;
        // With an empty interface name the property is found by its name alone, and the type check
        // must still apply.
        QTest::newRow("LoopStatus without interface") << ""
                                                      << "LoopStatus" << QVariant(3) << invalid;
        QTest::newRow("Volume as string") << player << "Volume" << QVariant(QStringLiteral("0.5")) << invalid;
        // An int32 is refused although it would convert to a double without loss: the type has to
        // match exactly.
        QTest::newRow("Volume as int32") << player << "Volume" << QVariant(1) << invalid;
        // Qt would convert the text "0", the integer 0 and false to 0.0, the rate that means
        // pause. The type has to be judged before any such conversion.
        QTest::newRow("Rate as string: no pause")
            << player << "Rate" << QVariant(QStringLiteral("0")) << invalid;
        QTest::newRow("Rate as int32: no pause") << player << "Rate" << QVariant(0) << invalid;
        QTest::newRow("Rate as boolean") << player << "Rate" << QVariant(false) << invalid;
        QTest::newRow("Shuffle: the player has none")
            << player << "Shuffle" << QVariant(QStringLiteral("true")) << kUnknownProperty;
        QTest::newRow("read-only PlaybackStatus")
            << player << "PlaybackStatus" << QVariant(QStringLiteral("Playing")) << kReadOnly;
        QTest::newRow("read-only Identity")
            << kRootInterface << "Identity" << QVariant(QStringLiteral("x")) << kReadOnly;
        // LoopStatus exists, but in the player interface; naming an interface limits the search to
        // it.
        QTest::newRow("LoopStatus of the root interface")
            << kRootInterface << "LoopStatus" << QVariant(QStringLiteral("None")) << kUnknownProperty;
        QTest::newRow("unknown interface")
            << "org.example.Nothing"
            << "LoopStatus" << QVariant(QStringLiteral("None")) << kUnknownInterface;
    }

    void setRefused()
    {
        QFETCH(QString, interface);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        start(stoppedTrack3());

        const QDBusMessage reply = client_->set(interface, property, value);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
        // A refused set could still have queued something, so the queue is run before the log is
        // found empty.
        drainIntents();
        QCOMPARE(window_.intents, QStringList{});
        // Reading the property afterwards shows that its value stayed as it was and that the
        // service still answers after the error.
        QCOMPARE(client_->get(kPlayerInterface, QStringLiteral("LoopStatus")),
                 QVariant(QStringLiteral("None")));
    }

    // Reads that fail answer as they always did.
    void getRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("Get of an unknown property")
            << "Get" << QVariantList{kPlayerInterface, "Shuffle"} << kUnknownProperty;
        QTest::newRow("Get of an unknown interface")
            << "Get" << QVariantList{"org.example.Nothing", "Identity"} << kUnknownInterface;
        QTest::newRow("GetAll of an unknown interface")
            << "GetAll" << QVariantList{"org.example.Nothing"} << kUnknownInterface;
        // With one argument the call has the signature "s", and Get exists only as "ss". The
        // answer is therefore an unknown method, not an invalid argument.
        QTest::newRow("Get without its property")
            << "Get" << QVariantList{kPlayerInterface} << kUnknownMethod;
    }

    void getRefused()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, error);
        start(stoppedTrack3());
        const QDBusMessage reply =
            client_->call(QStringLiteral("org.freedesktop.DBus.Properties"), method, arguments);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
    }

    // Without an interface name, Get finds the property in either interface and
    // GetAll gives both interfaces' properties.
    void readsWithoutInterface()
    {
        start(playingTrack3());
        QCOMPARE(client_->get(QString(), QStringLiteral("Identity")),
                 QVariant(QStringLiteral("Tonvale Player")));
        QCOMPARE(client_->get(QString(), QStringLiteral("PlaybackStatus")),
                 QVariant(QStringLiteral("Playing")));
        // The expected result is the union of the two separate reads. Reads made one after another
        // can be compared because the fake window's position stands still unless a test moves it.
        QVariantMap both = client_->getAll(kRootInterface);
        both.insert(client_->getAll(kPlayerInterface));
        QCOMPARE(client_->getAll(QString()), both);
    }

    void loopStatusSetReachesIntent_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("intents");
        QTest::newRow("Playlist") << "Playlist" << QStringList{"setLoop 1"};
        QTest::newRow("None") << "None" << QStringList{"setLoop 0"};
        // "Track" is a valid MPRIS value this player does not offer: it is answered without an
        // error and reaches nothing.
        QTest::newRow("Track: no repeat of one track") << "Track" << QStringList{};
        // The comparison is case-sensitive: "playlist" is not "Playlist". A string of the right
        // type but unknown meaning is ignored, while a wrong type is an error.
        QTest::newRow("not a loop status") << "playlist" << QStringList{};
    }

    void loopStatusSetReachesIntent()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, intents);
        start(stoppedTrack3());

        QCOMPARE(client_->set(kPlayerInterface, QStringLiteral("LoopStatus"), value).type(),
                 QDBusMessage::ReplyMessage);
        drainIntents();
        QCOMPARE(window_.intents, intents);
    }

    // Rate and Volume are writable: every value is answered without an
    // error; Rate 0.0 is Pause (and like it only while playing), any other
    // rate nothing; a volume goes to the window as given (it takes values
    // outside 0 to 1 as the nearer end), one that is not a number nowhere.
    void rateAndVolumeSetsReachIntents_data()
    {
        QTest::addColumn<Snapshot>("state");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("intents");
        // NaN compares unequal to everything, 0.0 included, and falls outside each range test, so
        // it has rows of its own for both properties.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("Rate 1.0: the rate it plays at") << playingTrack3() << "Rate" << 1.0 << QStringList{};
        QTest::newRow("Rate 0.0 pauses") << playingTrack3() << "Rate" << 0.0 << QStringList{"pause"};
        QTest::newRow("Rate 0.0 while paused") << pausedTrack3() << "Rate" << 0.0 << QStringList{};
        QTest::newRow("Rate 0.0 while stopped") << stoppedTrack3() << "Rate" << 0.0 << QStringList{};
        QTest::newRow("Rate 2.0 ignored") << playingTrack3() << "Rate" << 2.0 << QStringList{};
        QTest::newRow("Rate -1.0 ignored") << playingTrack3() << "Rate" << -1.0 << QStringList{};
        QTest::newRow("Rate NaN ignored") << playingTrack3() << "Rate" << nan << QStringList{};
        QTest::newRow("Volume 0.5") << playingTrack3() << "Volume" << 0.5 << QStringList{"setVolume 0.5"};
        QTest::newRow("Volume while stopped")
            << stoppedTrack3() << "Volume" << 0.0 << QStringList{"setVolume 0"};
        // The service hands the value on without limiting it to 0 to 1; a limit applied there
        // would log "setVolume 0" and fail this row.
        QTest::newRow("Volume below 0")
            << playingTrack3() << "Volume" << -0.5 << QStringList{"setVolume -0.5"};
        QTest::newRow("Volume above 1") << playingTrack3() << "Volume" << 1.5 << QStringList{"setVolume 1.5"};
        QTest::newRow("Volume NaN ignored") << playingTrack3() << "Volume" << nan << QStringList{};
    }

    void rateAndVolumeSetsReachIntents()
    {
        QFETCH(Snapshot, state);
        QFETCH(QString, property);
        QFETCH(double, value);
        QFETCH(QStringList, intents);
        start(state);

        const QDBusMessage reply = client_->set(kPlayerInterface, property, value);
        // Prints the error text on failure, which a plain comparison of the message types would
        // hide.
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        drainIntents();
        QCOMPARE(window_.intents, intents);
        // The rate reads as the one the player plays at, whatever was asked.
        QCOMPARE(client_->get(kPlayerInterface, QStringLiteral("Rate")), QVariant(1.0));
    }

    // Two sets in a row both arrive, in order, though the state has not yet
    // changed when the second is asked.
    void loopStatusSetsKeepTheirOrder()
    {
        start(stoppedTrack3());
        client_->set(kPlayerInterface, QStringLiteral("LoopStatus"), QStringLiteral("Playlist"));
        // FakeWindow logs setLoop without changing its state, so loop is still off when this
        // "None" is asked. A service that skipped a set equal to the present state would lose it,
        // and "setLoop 0" would be missing.
        client_->set(kPlayerInterface, QStringLiteral("LoopStatus"), QStringLiteral("None"));
        QTRY_COMPARE(window_.intents, (QStringList{"setLoop 1", "setLoop 0"}));
    }

    // The two rows take different ways to a missing bus: a connection handed in that failed, and
    // the service's own default connection.
    void withoutBusNothingHappens_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("no daemon at the address") << "unix:path=/nonexistent/tonvale-test-bus";
        QTest::newRow("no session bus") << "";
    }

    // Uses a window and service of its own and not start(), which requires that the bus name was
    // obtained.
    void withoutBusNothingHappens()
    {
        QFETCH(QString, address);
        FakeWindow window;
        window.state = stoppedTrack3();
        const auto make = [&] {
            if (!address.isEmpty())
                return std::make_unique<Service>(
                    window, QDBusConnection::connectToBus(address, QStringLiteral("nowhere")));
            // Has to be set before the service is built, because Qt opens the session bus once per
            // process and keeps the result. The variable stays set afterwards, which does not
            // touch the other tests, as they name their connections.
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tonvale-test-session-bus");
            return std::make_unique<Service>(window);
        };
        std::unique_ptr<Service> service = make();
        // An empty name is how the service reports that it is not on a bus. The calls below must
        // then return quietly.
        QCOMPARE(service->busName(), QString());
        window.state = playingTrack3();
        service->refresh();
        service->seeked(1);
        // Lets anything that was queued run before the service is destroyed, so that a stray
        // intent would show in the log.
        QCoreApplication::processEvents();
        service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
        QCOMPARE(window.intents, QStringList{});
    }
};

// The guiless main creates a QCoreApplication: the event loop that D-Bus needs, without a display.
// The class is declared in a source file, so its moc output is included after it.
QTEST_GUILESS_MAIN(ServiceTest)
#include "ServiceTest.moc"
