// The main window on MPRIS, over a dbus-daemon of the test's own and the real
// engine on a pulled output: each method acts as the clicks and drags it
// stands for (read back from the window), the properties read the window,
// and the window's changes are announced whoever makes them.

#include "FormFixture.h"
#include "MprisClient.h"
#include "PrivateBus.h"
#include "desktop/MprisLink.h"
#include "desktop/RequestQueue.h"
#include "mpris/Service.h"

#include <QDBusObjectPath>
#include <QDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using media::DeviceMode;
using ui::Transport;
using ui::test::FormFixture;
using ui::test::MediaFolder;

namespace {

const QString kServiceConnection = QStringLiteral("service");
constexpr qint64 kSecond = 1'000'000;  // microseconds

// The tones of 10.5 s (the seek bar's maximum is 10) that every window
// plays, written once for all the tests.
struct Tones {
    Tones()
    {
        for (const char* name : {"one.wav", "two.wav", "four.wav"}) folder.wav(name, 10'500);
    }
    MediaFolder folder;
};

const MediaFolder& tones()
{
    static const Tones made;
    return made.folder;
}

// Slots 1, 2 and 4 hold the tones, slot 3 is empty; MPRIS on the private bus.
struct Window : FormFixture {
    Window() : requests(form()), link(form(), requests, QDBusConnection(kServiceConnection))
    {
        fill(1, tones().path("one.wav"), "one");
        fill(2, tones().path("two.wav"), "two");
        fill(4, tones().path("four.wav"), "four");
    }
    void select(int slot) { clickCell(playlist::kTitleColumn, slot); }
    // Time moves for the engine only when the test pulls.
    std::vector<float> pull(int ms)
    {
        std::vector<float> frames(2 * 48 * static_cast<size_t>(ms));
        output->pull(frames.data(), 48 * ms);
        return frames;
    }
    // The largest sample of the next `ms` the output plays: the tone's level.
    float peakOfNext(int ms)
    {
        float peak = 0;
        for (float sample : pull(ms)) peak = std::max(peak, std::abs(sample));
        return peak;
    }
    void playSlot(int slot)
    {
        select(slot);
        click(form().btPlay);
        QVERIFY(form().Player->Mode() == DeviceMode::Playing);
    }

    desktop::RequestQueue requests;
    desktop::MprisLink link;
};

using Setup = std::function<void(Window&)>;

// The window's transport state.
struct Observed {
    bool open;
    Transport transport;
    bool playDown;
    bool pauseDown;
    int track;

    bool operator==(const Observed&) const = default;
};

Observed observe(ui::TForm1& form)
{
    const ui::WindowState w = ui::Gestures(form).state();
    return {w.deviceOpen, w.transport, w.playDown, w.pauseDown, w.track};
}

const Observed idleOn1{false, Transport::Stopped, false, false, 1};

const Setup idle = [](Window&) {};
const Setup playing1 = [](Window& w) { w.playSlot(1); };
const Setup playing2 = [](Window& w) { w.playSlot(2); };
const Setup playing4 = [](Window& w) { w.playSlot(4); };
const Setup paused1 = [](Window& w) {
    w.playSlot(1);
    FormFixture::click(w.form().btPause);
};
// Track 1 plays while the user has selected slot 4.
const Setup playing1Selected4 = [](Window& w) {
    w.playSlot(1);
    w.select(4);
};
// Pause latched with nothing open.
const Setup idlePauseDown = [](Window& w) { FormFixture::click(w.form().btPause); };

}  // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Observed)

namespace QTest {
template <>
char* toString(const Observed& o)
{
    return qstrdup(QStringLiteral("open %1 transport %2 play %3 pause %4 track %5")
                       .arg(o.open)
                       .arg(static_cast<int>(o.transport))
                       .arg(o.playDown)
                       .arg(o.pauseDown)
                       .arg(o.track)
                       .toUtf8()
                       .constData());
}
}  // namespace QTest

class MprisWindowTest : public QObject {
    Q_OBJECT

    PrivateBus bus_;
    std::unique_ptr<MprisClient> client_;
    std::unique_ptr<Window> w_;

    ui::TForm1& form() { return w_->form(); }

    void call(const QString& method, const QVariantList& args = {})
    {
        QCOMPARE(client_->call(kPlayerInterface, method, args).type(), QDBusMessage::ReplyMessage);
    }
    QVariant property(const QString& name) { return client_->get(kPlayerInterface, name); }

    // Waits until every intent asked for so far has run. The service queues
    // an intent before it replies, and queued calls run in turn.
    void drainIntents()
    {
        bool reached = false;
        QMetaObject::invokeMethod(
            &w_->link.service(), [&] { reached = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(reached);
    }

    // The values of `property` in the PropertiesChanged signals so far.
    QVariantList announced(const QString& name) const
    {
        QVariantList values;
        for (int i = 0; i < client_->received.size(); ++i) {
            const QVariantMap changed = client_->changedProperties(i);
            if (changed.contains(name)) values << changed.value(name);
        }
        return values;
    }
    QList<qlonglong> seekedPositions() const
    {
        QList<qlonglong> positions;
        for (const QDBusMessage& signal : client_->received) {
            if (signal.member() == QLatin1String("Seeked"))
                positions << signal.arguments().value(0).toLongLong();
        }
        return positions;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.address().isEmpty(), "dbus-daemon did not start");
        QVERIFY(QDBusConnection::connectToBus(bus_.address(), kServiceConnection).isConnected());
        client_ = std::make_unique<MprisClient>(bus_.address());
    }

    void init()
    {
        w_ = std::make_unique<Window>();
        QCOMPARE(w_->link.service().busName(), mpris::Service::kBusName);
        client_->received.clear();
    }

    void cleanup() { w_.reset(); }

    void cleanupTestCase()
    {
        client_.reset();
        QDBusConnection::disconnectFromBus(kServiceConnection);
    }

    void methodActsAsTheClicks_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("method");
        QTest::addColumn<Observed>("after");

        const Observed playingTrack1{true, Transport::Playing, true, false, 1};
        const Observed playingTrack2{true, Transport::Playing, true, false, 2};
        const Observed playingTrack4{true, Transport::Playing, true, false, 4};
        const Observed pausedTrack1{true, Transport::Paused, false, true, 1};

        QTest::newRow("Play while idle opens the current track") << idle << "Play" << playingTrack1;
        QTest::newRow("Play while idle with Pause down") << idlePauseDown << "Play" << playingTrack1;
        QTest::newRow("Play while playing: nothing") << playing1 << "Play" << playingTrack1;
        QTest::newRow("Play while paused goes on") << paused1 << "Play" << playingTrack1;
        QTest::newRow("Pause while playing") << playing1 << "Pause" << pausedTrack1;
        QTest::newRow("PlayPause while playing pauses") << playing1 << "PlayPause" << pausedTrack1;
        QTest::newRow("PlayPause while paused goes on") << paused1 << "PlayPause" << playingTrack1;
        QTest::newRow("PlayPause while idle plays") << idle << "PlayPause" << playingTrack1;
        QTest::newRow("Stop while playing") << playing1 << "Stop" << idleOn1;
        QTest::newRow("Stop while paused") << paused1 << "Stop" << idleOn1;
        QTest::newRow("Next while playing") << playing1 << "Next" << playingTrack2;
        QTest::newRow("Next skips an empty slot") << playing2 << "Next" << playingTrack4;
        QTest::newRow("Next while idle") << idle << "Next" << playingTrack2;
        QTest::newRow("Next while paused") << paused1 << "Next" << playingTrack2;
        QTest::newRow("Next follows the track that plays, not the selection")
            << playing1Selected4 << "Next" << playingTrack2;
        QTest::newRow("Previous skips an empty slot") << playing4 << "Previous" << playingTrack2;
        QTest::newRow("Previous on the first filled slot: nothing")
            << playing1 << "Previous" << playingTrack1;
        QTest::newRow("Next on the last filled slot: nothing") << playing4 << "Next" << playingTrack4;
    }

    void methodActsAsTheClicks()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, method);
        QFETCH(Observed, after);
        setup(*w_);

        call(method);
        drainIntents();
        QCOMPARE(observe(form()), after);
        // The labels follow as after the clicks.
        const QString label = after.open ? QStringLiteral("Playing: %1") : QStringLiteral("Track no: %1");
        QCOMPARE(form().lbTrack->caption(), label.arg(after.track));
        QVERIFY(w_->dialogs.errors.empty());
    }

    // A seek past the end of the track moves on as the track's end does.
    void seekPastTheEndMovesOn_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<qlonglong>("offset");
        QTest::addColumn<Observed>("after");

        const Setup playing2WithRepeat = [](Window& w) {
            w.gestures().setRepeat(true);
            w.playSlot(2);
        };
        const Observed playingTrack1{true, Transport::Playing, true, false, 1};
        const Observed playingTrack2{true, Transport::Playing, true, false, 2};
        const Observed listEndedOn2{false, Transport::Stopped, false, false, 2};
        QTest::newRow("to the next slot") << playing1 << qlonglong(11 * kSecond) << playingTrack2;
        QTest::newRow("by the largest offset")
            << playing1 << std::numeric_limits<qlonglong>::max() << playingTrack2;
        QTest::newRow("while paused") << paused1 << qlonglong(11 * kSecond) << playingTrack2;
        QTest::newRow("before an empty slot: the list ends")
            << playing2 << qlonglong(11 * kSecond) << listEndedOn2;
        QTest::newRow("before an empty slot with Repeat: slot 1")
            << playing2WithRepeat << qlonglong(11 * kSecond) << playingTrack1;
    }

    void seekPastTheEndMovesOn()
    {
        QFETCH(Setup, setup);
        QFETCH(qlonglong, offset);
        QFETCH(Observed, after);
        setup(*w_);

        call(QStringLiteral("Seek"), {offset});
        drainIntents();
        QCOMPARE(observe(form()), after);
        if (after.open) QCOMPARE(form().Player->Position(), 0u);  // from its start
        QVERIFY(w_->dialogs.errors.empty());
    }

    // A track that cannot be opened fails as a click on Play does: the error
    // box, Play left down, nothing open.
    void playOfAnUnplayableFileShowsTheErrorBox()
    {
        w_->fill(1, w_->media.junk("bad.wav"), "bad");
        call(QStringLiteral("Play"));
        QTRY_COMPARE(w_->dialogs.errors.size(), size_t{1});
        QCOMPARE(observe(form()), (Observed{false, Transport::Stopped, true, false, 1}));
    }

    // A drag of the seek bar to the position and its release: playback goes
    // on from the position's second when it was playing; paused, the device
    // stops there with Pause down, as the window's own drag leaves it.
    void seekingDragsTheSeekBar_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<qint64>("positionUs");
        QTest::addColumn<DeviceMode>("mode");

        const Setup playing1At3 = [](Window& w) {
            w.playSlot(1);
            w.pull(3'000);
        };
        const Setup paused1At3 = [=](Window& w) {
            playing1At3(w);
            FormFixture::click(w.form().btPause);
        };
        QTest::newRow("SetPosition") << playing1At3 << "SetPosition"
                                     << QVariantList{trackPath(1), qlonglong(6'500'000)} << 6 * kSecond
                                     << DeviceMode::Playing;
        QTest::newRow("Seek forward") << playing1At3 << "Seek" << QVariantList{qlonglong(4 * kSecond)}
                                      << 7 * kSecond << DeviceMode::Playing;
        QTest::newRow("Seek back past the start")
            << playing1At3 << "Seek" << QVariantList{qlonglong(-60 * kSecond)} << qint64{0}
            << DeviceMode::Playing;
        QTest::newRow("Seek by the most negative offset")
            << playing1At3 << "Seek" << QVariantList{std::numeric_limits<qlonglong>::min()} << qint64{0}
            << DeviceMode::Playing;
        QTest::newRow("Seek while paused") << paused1At3 << "Seek" << QVariantList{qlonglong(2 * kSecond)}
                                           << 5 * kSecond << DeviceMode::Stopped;
    }

    void seekingDragsTheSeekBar()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(qint64, positionUs);
        QFETCH(DeviceMode, mode);
        setup(*w_);
        QTRY_COMPARE(form().scTime->max(), 10);  // a tick has shown the track

        if (form().Player->Mode() != DeviceMode::Playing) QTRY_VERIFY(!form().Timer1->isActive());
        QSignalSpy ticks(form().Timer1, &QTimer::timeout);
        call(method, args);
        QTRY_COMPARE(seekedPositions(), QList<qlonglong>{positionUs});
        QCOMPARE(form().Player->Mode(), mode);
        QCOMPARE(qint64{form().Player->Position()} * 1000, positionUs);
        QCOMPARE(property(QStringLiteral("Position")).toLongLong(), positionUs);
        QCOMPARE(form().scTime->position(), static_cast<int>(positionUs / kSecond));
        // The seek woke the timer: it is on, or it has ticked since (with
        // nothing playing it comes to rest again after a tick).
        QVERIFY(form().Timer1->isActive() || !ticks.isEmpty());
    }

    // A drag that the user makes on the window is announced the same way.
    void dragInTheWindowIsAnnouncedAsSeeked()
    {
        w_->playSlot(1);
        QTRY_COMPARE(form().scTime->max(), 10);
        for (int second : {2, 3, 4}) form().scTime->scroll(ui::ScrollCode::ThumbTrack, second);
        form().scTime->scroll(ui::ScrollCode::ThumbPosition, 4);
        QVERIFY(seekedPositions().isEmpty());  // once, at the end of the drag
        form().scTime->scroll(ui::ScrollCode::EndScroll, 4);
        QTRY_COMPARE(seekedPositions(), QList<qlonglong>{4 * kSecond});
        // Arrow steps seek nothing and say nothing: the next drag's signal
        // is the only one after it.
        form().scTime->scroll(ui::ScrollCode::LineRight, 5);
        form().scTime->scroll(ui::ScrollCode::EndScroll, 5);
        form().scTime->scroll(ui::ScrollCode::ThumbTrack, 7);
        form().scTime->scroll(ui::ScrollCode::EndScroll, 7);
        QTRY_COMPARE(seekedPositions(), (QList<qlonglong>{4 * kSecond, 7 * kSecond}));
    }

    void propertiesReadTheWindow_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QVariantMap>("expected");

        const auto flags = [](bool play, bool pause, bool seek, bool next, bool previous) {
            return QVariantMap{{"CanPlay", play},   {"CanPause", pause},         {"CanSeek", seek},
                               {"CanGoNext", next}, {"CanGoPrevious", previous}, {"CanControl", true}};
        };
        QVariantMap idleFlags = flags(true, false, false, true, false);
        idleFlags.insert("PlaybackStatus", "Stopped");
        QTest::newRow("idle on slot 1") << idle << idleFlags;

        QVariantMap emptySlot3 = flags(false, false, false, true, true);
        emptySlot3.insert("PlaybackStatus", "Stopped");
        QTest::newRow("idle on the empty slot 3") << Setup([](Window& w) { w.select(3); }) << emptySlot3;

        QVariantMap playingLast = flags(true, true, true, false, true);
        playingLast.insert("PlaybackStatus", "Playing");
        QTest::newRow("playing the last filled slot") << playing4 << playingLast;

        QVariantMap paused = flags(true, false, true, true, false);
        paused.insert("PlaybackStatus", "Paused");
        QTest::newRow("paused") << paused1 << paused;
    }

    void propertiesReadTheWindow()
    {
        QFETCH(Setup, setup);
        QFETCH(QVariantMap, expected);
        setup(*w_);

        const QVariantMap all = client_->getAll(kPlayerInterface);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(all.value(it.key()), it.value());
    }

    // The track is the one that plays, whatever slot is selected meanwhile.
    void metadataIsTheCurrentTrack()
    {
        w_->playSlot(2);
        w_->select(4);
        const QVariantMap metadata = property(QStringLiteral("Metadata")).toMap();
        QCOMPARE(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
                 QStringLiteral("/org/tonvale_player/track/2"));
        QCOMPARE(metadata.value("xesam:title").toString(), QStringLiteral("two"));
        QCOMPARE(QUrl(metadata.value("xesam:url").toString()).toLocalFile().toStdString(),
                 form().Title->cell(playlist::kPathColumn, 2));
        QCOMPARE(metadata.value("mpris:length").toLongLong(), qint64{form().Player->Length()} * 1000);
    }

    // Clicks in the window and intents from the bus alike.
    void statusChangesAreAnnounced()
    {
        FormFixture::click(form().btPlay);
        QTRY_COMPARE(announced("PlaybackStatus"), QVariantList{"Playing"});
        FormFixture::click(form().btPause);
        QTRY_COMPARE(announced("PlaybackStatus"), (QVariantList{"Playing", "Paused"}));
        call(QStringLiteral("Play"));
        QTRY_COMPARE(announced("PlaybackStatus"), (QVariantList{"Playing", "Paused", "Playing"}));
        call(QStringLiteral("Stop"));
        QTRY_COMPARE(announced("PlaybackStatus"), (QVariantList{"Playing", "Paused", "Playing", "Stopped"}));
    }

    void trackChangesAreAnnounced()
    {
        w_->playSlot(1);
        call(QStringLiteral("Next"));
        const auto lastMetadata = [this] {
            const QVariantList all = announced("Metadata");
            return all.isEmpty() ? QVariantMap() : all.constLast().toMap();
        };
        QTRY_COMPARE(lastMetadata().value("xesam:title").toString(), QStringLiteral("two"));
        QCOMPARE(lastMetadata().value("mpris:trackid").value<QDBusObjectPath>().path(),
                 QStringLiteral("/org/tonvale_player/track/2"));
    }

    void repeatIsTheLoopStatus()
    {
        QCOMPARE(property(QStringLiteral("LoopStatus")).toString(), QStringLiteral("None"));
        QTest::mouseClick(form().cbRepeat, Qt::LeftButton);
        QVERIFY(form().cbRepeat->isChecked());
        QTRY_COMPARE(announced("LoopStatus"), QVariantList{"Playlist"});
        QCOMPARE(property(QStringLiteral("LoopStatus")).toString(), QStringLiteral("Playlist"));

        client_->set(kPlayerInterface, QStringLiteral("LoopStatus"), QStringLiteral("None"));
        QTRY_VERIFY(!form().cbRepeat->isChecked());
        QTRY_COMPARE(announced("LoopStatus"), (QVariantList{"Playlist", "None"}));
        // A status the player does not have changes nothing.
        client_->set(kPlayerInterface, QStringLiteral("LoopStatus"), QStringLiteral("Track"));
        drainIntents();
        QVERIFY(!form().cbRepeat->isChecked());
    }

    // Whether `level` is half of `unity`, within the tone's 16 bits; says what it is when not.
    static bool atHalf(float level, float unity)
    {
        const float ratio = level / unity;
        if (std::abs(ratio - 0.5f) < 0.01f) return true;
        qWarning("the level is %g of what it was, not 0.5", double(ratio));
        return false;
    }

    // The desktop's volume is the output's gain: the tone heard at half its
    // level from the next period on, and still for the next track; the
    // property reads it back, and the change is announced once.
    void volumeHalvesTheLevelForEveryTrack()
    {
        QCOMPARE(property(QStringLiteral("Volume")), QVariant(1.0));
        w_->playSlot(1);
        w_->pull(100);  // the resampler settled
        const float unity = w_->peakOfNext(200);
        QVERIFY2(unity > 0.02f, "the tone did not come through");

        QCOMPARE(client_->set(kPlayerInterface, QStringLiteral("Volume"), 0.5).type(),
                 QDBusMessage::ReplyMessage);
        drainIntents();
        QVERIFY(atHalf(w_->peakOfNext(200), unity));
        QCOMPARE(property(QStringLiteral("Volume")), QVariant(0.5));
        QTRY_COMPARE(announced("Volume"), QVariantList{0.5});

        call(QStringLiteral("Next"));
        drainIntents();
        QCOMPARE(observe(form()).track, 2);
        w_->pull(100);
        QVERIFY(atHalf(w_->peakOfNext(200), unity));
        QCOMPARE(property(QStringLiteral("Volume")), QVariant(0.5));
        QCOMPARE(announced("Volume"), QVariantList{0.5});
    }

    // Rate 0.0 is the Pause button's click; every other rate leaves the
    // window as it was, and no rate is an error.
    void rateSetActsAsTheWindow_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<double>("rate");
        QTest::addColumn<Observed>("after");

        const Observed playingTrack1{true, Transport::Playing, true, false, 1};
        const Observed pausedTrack1{true, Transport::Paused, false, true, 1};
        QTest::newRow("1.0 while playing") << playing1 << 1.0 << playingTrack1;
        QTest::newRow("0.0 while playing pauses") << playing1 << 0.0 << pausedTrack1;
        QTest::newRow("0.0 while paused") << paused1 << 0.0 << pausedTrack1;
        QTest::newRow("0.0 while idle") << idle << 0.0 << idleOn1;
        QTest::newRow("2.0 ignored") << playing1 << 2.0 << playingTrack1;
    }

    void rateSetActsAsTheWindow()
    {
        QFETCH(Setup, setup);
        QFETCH(double, rate);
        QFETCH(Observed, after);
        setup(*w_);

        const QDBusMessage reply = client_->set(kPlayerInterface, QStringLiteral("Rate"), rate);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        drainIntents();
        QCOMPARE(observe(form()), after);
        QVERIFY(w_->dialogs.errors.empty());
        for (const char* name : {"Rate", "MinimumRate", "MaximumRate"})
            QCOMPARE(property(QString::fromLatin1(name)), QVariant(1.0));
    }

    // Quit runs the close check: with a modified list, its notice and the
    // save dialog. A Quit while that dialog is open starts no second check.
    void quitRunsTheCloseCheckOnce()
    {
        ui::FormAccess::ListModified(form()) = true;
        w_->dialogs.listSave->answer(std::nullopt);
        w_->dialogs.listSave->whileOpen = [this] {
            QCOMPARE(client_->call(kRootInterface, QStringLiteral("Quit")).type(),
                     QDBusMessage::ReplyMessage);
            drainIntents();
        };
        QCOMPARE(client_->call(kRootInterface, QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(!form().isVisible());
        QCOMPARE(w_->dialogs.listSave->runs, 1);
        QCOMPARE(w_->dialogs.informations.size(), size_t{1});
    }

    // While a message box is open the window takes no clicks, and the
    // intents are dropped as such clicks would be; Quit waits for the box.
    void intentsAreDroppedWhileAMessageBoxIsOpen()
    {
        QDialog box(&form());
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        for (const char* method : {"Play", "Next"}) call(QString::fromLatin1(method));
        client_->set(kPlayerInterface, QStringLiteral("LoopStatus"), QStringLiteral("Playlist"));
        QCOMPARE(client_->call(kRootInterface, QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
        drainIntents();
        QCOMPARE(observe(form()), idleOn1);
        QVERIFY(!form().cbRepeat->isChecked());
        QVERIFY(form().isVisible());

        box.hide();
        drainIntents();
        QVERIFY(!form().isVisible());
        QVERIFY(w_->dialogs.informations.empty());
    }

    void raiseShowsTheWindow()
    {
        form().hide();
        QCOMPARE(client_->call(kRootInterface, QStringLiteral("Raise")).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(form().isVisible());
    }

    // No session bus: no MPRIS, no error, and the window works as ever.
    void withoutASessionBusTheWindowWorksAlone()
    {
        FormFixture alone;
        alone.fill(1, alone.media.wav("one.wav", 1'000));
        desktop::RequestQueue requests(alone.form());
        desktop::MprisLink link(alone.form(), requests);
        QVERIFY(link.service().busName().isEmpty());
        FormFixture::click(alone.form().btPlay);
        QCOMPARE(alone.form().Player->Mode(), DeviceMode::Playing);
        QVERIFY(alone.dialogs.errors.empty());
    }
};

QTEST_MAIN(MprisWindowTest)
#include "MprisWindowTest.moc"
