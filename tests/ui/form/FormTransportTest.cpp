// The transport buttons driven by real clicks, with the real engine on a
// pulled output: every row of the state table, the notice of a track that
// ends just as Stop is clicked, and a file that cannot be played.

#include "FormFixture.h"
#include "ui/ErrorText.h"

#include <QtTest>

#include <functional>

using media::DeviceMode;
using ui::test::FormFixture;

namespace {

// Slots 1 and 2: one-second WAVs; slot 3: a file no device opens; slot 4: empty.
struct Transport : FormFixture {
    // The FormFixture base is built first, so its form and media are ready for these calls. Slot 4
    // is never filled here, and emptySlotPopsPlayUp relies on that.
    Transport()
    {
        fill(1, media.wav("one.wav", 1000), "one");
        fill(2, media.wav("two.wav", 1000), "two");
        fill(3, media.junk("three.wav"), "three");
    }
    void select(int slot) { gestures().selectTrack(slot); }
    // Takes the sound from the output by hand in place of a device, so a test decides how far the
    // track gets. A frame is two floats: 4800 frames need a buffer of 9600. The samples themselves
    // are dropped.
    void pull(int frames)
    {
        std::vector<float> buffer(2 * static_cast<size_t>(frames));
        output->pull(buffer.data(), frames);
    }
};

using Setup = std::function<void(Transport&)>;

enum class Button { Play, Pause, Stop };

// What the state table says a state is, read back from the window.
struct Observed {
    bool open;
    // NotReady in each row of the table where the device is closed; Playing, Paused or Stopped
    // where it is open.
    DeviceMode mode;
    bool playDown;
    bool pauseDown;
    QString track;
};

// The braces fill Observed by position, so this order must follow its fields. The two button
// states are both bool, and swapping them would still compile.
Observed observe(ui::TForm1& w)
{
    return {w.Player->DeviceOpen(), w.Player->Mode(), w.btPlay->down(), w.btPause->down(),
            w.lbTrack->caption()};
}

// The setups bring a new fixture to a state through the window's own buttons. Each ends with slot
// 1 as the current track, which the expected label texts count on.
const Setup idle = [](Transport&) {};
const Setup idlePauseDown = [](Transport& t) { FormFixture::click(t.form().btPause); };
// Play stays down after the failed open. The error is cleared because stateTable wants none at its
// end, and slot 1 is selected again so that the label reads as in the other idle rows.
const Setup idleAfterFailedOpen = [](Transport& t) {
    t.select(3);
    FormFixture::click(t.form().btPlay);
    t.dialogs.errors.clear();
    t.select(1);
};
// Frames are pulled after the click so that the position has left 0; a later resume can then be
// told from a restart.
const Setup playing = [](Transport& t) {
    FormFixture::click(t.form().btPlay);
    t.pull(4800);
};
const Setup paused = [](Transport& t) {
    playing(t);
    FormFixture::click(t.form().btPause);
};
// The sound device went away while the track played: its failure notice
// moves nothing on and the device stays open (Open but stopped, Play down).
const Setup stoppedPlayDown = [](Transport& t) {
    playing(t);
    t.output->loseDevice();
    QTRY_COMPARE(t.form().Player->NotifyValue(), media::NoticeResult::Failure);  // its notice handled
    QCOMPARE(t.form().Player->Mode(), DeviceMode::Stopped);
    t.deliverPosted();
};
// Pause on the stopped track only changes which button is down: Play comes up, Pause goes down,
// and the device stays open and Stopped.
const Setup stoppedPauseDown = [](Transport& t) {
    stoppedPlayDown(t);
    FormFixture::click(t.form().btPause);
};

const QString idleTrack = "Track no: 1";
const QString playingTrack = "Playing: 1";

}  // namespace

// Qt's meta-type system must know these types before they can be table columns. The macro has to
// stand outside any namespace, and ahead of the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Button)
Q_DECLARE_METATYPE(DeviceMode)

class FormTransportTest : public QObject {
    Q_OBJECT
private slots:
    void stateTable_data();
    void stateTable();
    void pausedTrackGoesOnFromThePausePoint();
    void stoppedTrackPlaysAgainFromItsStart();
    void playWhilePausedGoesOnWithThePausedTrack();
    void stopSelectsTheSlotOfTheSelector();
    void trackEndingAsStopIsClickedIsNoSuccess();
    void fileThatCannotBePlayedShowsTheEngineError();
    void failedOpenClosesTheDeviceThatWasOpen();
    void emptySlotPopsPlayUp();
};

// Qt Test calls this before stateTable, pairing the two by the _data suffix. Seven states times
// three buttons give 21 rows; the column names and types must match the QFETCH lines there.
void FormTransportTest::stateTable_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Button>("button");
    QTest::addColumn<bool>("open");
    QTest::addColumn<DeviceMode>("mode");
    QTest::addColumn<bool>("playDown");
    QTest::addColumn<bool>("pauseDown");
    QTest::addColumn<QString>("track");
    // Streams the values in the order the columns were added; a new column needs its place in
    // both.
    const auto row = [](const char* name, Setup setup, Button button, bool open, DeviceMode mode, bool play,
                        bool pause, QString track) {
        QTest::newRow(name) << setup << button << open << mode << play << pause << track;
    };
    const DeviceMode none = DeviceMode::NotReady;
    row("idle: Play", idle, Button::Play, true, DeviceMode::Playing, true, false, playingTrack);
    // Pause with no device open still goes down and empties the track label. Pressing it again, in
    // the Pause down rows, lets it up but leaves the label empty.
    row("idle: Pause", idle, Button::Pause, false, none, false, true, "");
    row("idle: Stop", idle, Button::Stop, false, none, false, false, idleTrack);
    row("idle, Pause down: Play", idlePauseDown, Button::Play, true, DeviceMode::Playing, true, false,
        playingTrack);
    row("idle, Pause down: Pause", idlePauseDown, Button::Pause, false, none, false, false, "");
    row("idle, Pause down: Stop", idlePauseDown, Button::Stop, false, none, false, false, idleTrack);
    // Play is still down here, so clicking it releases it and acts as Stop instead of trying the
    // file again. Pause takes over from Play and, unlike in the idle row, keeps the label's text.
    row("failed open: Play", idleAfterFailedOpen, Button::Play, false, none, false, false, idleTrack);
    row("failed open: Pause", idleAfterFailedOpen, Button::Pause, false, none, false, true, idleTrack);
    row("failed open: Stop", idleAfterFailedOpen, Button::Stop, false, none, false, false, idleTrack);
    row("playing: Play", playing, Button::Play, false, none, false, false, idleTrack);
    row("playing: Pause", playing, Button::Pause, true, DeviceMode::Paused, false, true, playingTrack);
    row("playing: Stop", playing, Button::Stop, false, none, false, false, idleTrack);
    // From paused, Play and Pause lead to the same result: playing, with Play down and Pause up.
    row("paused: Play", paused, Button::Play, true, DeviceMode::Playing, true, false, playingTrack);
    row("paused: Pause", paused, Button::Pause, true, DeviceMode::Playing, true, false, playingTrack);
    row("paused: Stop", paused, Button::Stop, false, none, false, false, idleTrack);
    row("stopped, Play down: Play", stoppedPlayDown, Button::Play, false, none, false, false, idleTrack);
    // The one row that ends Stopped with the device open; the stoppedPauseDown setup starts from
    // this result.
    row("stopped, Play down: Pause", stoppedPlayDown, Button::Pause, true, DeviceMode::Stopped, false, true,
        playingTrack);
    row("stopped, Play down: Stop", stoppedPlayDown, Button::Stop, false, none, false, false, idleTrack);
    row("stopped, Pause down: Play", stoppedPauseDown, Button::Play, true, DeviceMode::Playing, true, false,
        playingTrack);
    row("stopped, Pause down: Pause", stoppedPauseDown, Button::Pause, true, DeviceMode::Playing, true, false,
        playingTrack);
    row("stopped, Pause down: Stop", stoppedPauseDown, Button::Stop, false, none, false, false, idleTrack);
}

void FormTransportTest::stateTable()
{
    QFETCH(Setup, setup);
    QFETCH(Button, button);
    QFETCH(bool, open);
    QFETCH(DeviceMode, mode);
    QFETCH(bool, playDown);
    QFETCH(bool, pauseDown);
    QFETCH(QString, track);
    Transport t;
    ui::TForm1& w = t.form();
    setup(t);
    FormFixture::click(button == Button::Play ? w.btPlay : button == Button::Pause ? w.btPause : w.btStop);
    const Observed now = observe(w);
    QCOMPARE(now.open, open);
    QCOMPARE(now.mode, mode);
    QCOMPARE(now.playDown, playDown);
    QCOMPARE(now.pauseDown, pauseDown);
    QCOMPARE(now.track, track);
    // The colour follows the device being open, not sound being heard: cyan (0x00FFFF) also while
    // paused or stopped, green (0x00FF00) once closed.
    QCOMPARE(w.lbTrack->fontColor(), QColor(open ? 0x00FFFF : 0x00FF00));
    QVERIFY(t.dialogs.errors.empty());
}

void FormTransportTest::pausedTrackGoesOnFromThePausePoint()
{
    Transport t;
    paused(t);
    const uint32_t pausedAt = t.form().Player->Position();
    // At position 0 the last comparison could not tell going on from starting over.
    QVERIFY(pausedAt > 0);
    FormFixture::click(t.form().btPause);
    QCOMPARE(t.form().Player->Mode(), DeviceMode::Playing);
    // Nothing is pulled after the pause, so the position must be exactly the same.
    QCOMPARE(t.form().Player->Position(), pausedAt);
}

void FormTransportTest::stoppedTrackPlaysAgainFromItsStart()
{
    Transport t;
    stoppedPauseDown(t);
    t.select(2);  // another slot selected: Play still reopens the current track
    FormFixture::click(t.form().btPlay);
    // The setup had pulled 4800 frames, so 0 shows that the file was opened anew. The grid's row
    // and title also return from slot 2 to slot 1.
    QCOMPARE(t.form().Player->Position(), uint32_t(0));
    QCOMPARE(t.form().Player->FileName, t.form().Title->cell(2, 1));
    QCOMPARE(t.form().Title->row(), 1);
    QCOMPARE(t.form().lbTitle->caption(), QString("1:one"));
}

void FormTransportTest::playWhilePausedGoesOnWithThePausedTrack()
{
    Transport t;
    paused(t);
    t.select(2);
    FormFixture::click(t.form().btPlay);
    // Tag holds the slot of the current track, here still 1. Going on opens no file, so the
    // selector stays on slot 2, unlike in stoppedTrackPlaysAgainFromItsStart.
    QCOMPARE(t.form().Player->Tag, 1);
    QCOMPARE(t.form().Player->FileName, t.form().Title->cell(2, 1));
    QCOMPARE(t.form().Title->row(), 2);
    QCOMPARE(t.form().lbTitle->caption(), QString("2:two"));
    QCOMPARE(t.form().lbTrack->caption(), playingTrack);
}

void FormTransportTest::stopSelectsTheSlotOfTheSelector()
{
    Transport t;
    playing(t);
    t.select(2);
    QCOMPARE(t.form().lbTrack->caption(), playingTrack);
    // Selecting during play moves only the selector; Stop then carries its slot into Tag, from 1
    // to 2, and the next Play opens that slot's file.
    QCOMPARE(t.form().Player->Tag, 1);
    FormFixture::click(t.form().btStop);
    QCOMPARE(t.form().lbTrack->caption(), QString("Track no: 2"));
    QCOMPARE(t.form().Player->Tag, 2);
    FormFixture::click(t.form().btPlay);
    QCOMPARE(t.form().Player->FileName, t.form().Title->cell(2, 2));
}

void FormTransportTest::trackEndingAsStopIsClickedIsNoSuccess()
{
    Transport t;
    FormFixture::click(t.form().btPlay);
    t.playToEnd();  // its notice is posted, not yet delivered
    // The click must come before deliverPosted, so that the end notice arrives when Stop has
    // already been handled. Taken as a success, it would move on to slot 2.
    FormFixture::click(t.form().btStop);
    t.deliverPosted();
    QVERIFY(t.form().Player->NotifyValue() != media::NoticeResult::Successful);
    // Slot 2 did not start.
    QVERIFY(!t.form().Player->DeviceOpen());
    QVERIFY(!t.form().btPlay->down());
    QCOMPARE(t.form().Title->row(), 1);
    QCOMPARE(t.form().lbTrack->caption(), idleTrack);
}

void FormTransportTest::fileThatCannotBePlayedShowsTheEngineError()
{
    Transport t;
    // The expected message comes from a separate engine opening the same file, so the test does
    // not repeat the engine's wording.
    std::string engineText;
    try {
        media::MediaPlayer engine([](const std::string&) { return std::make_shared<media::PulledOutput>(); });
        engine.open(t.form().Title->cell(2, 3));
    } catch (const media::EMCIDeviceError& e) {
        engineText = e.what();
    }
    // Empty would mean that the open did not throw, leaving no message to compare with.
    QVERIFY(!engineText.empty());
    t.select(1);
    FormFixture::click(t.form().btPlay);
    t.select(3);
    FormFixture::click(t.form().btStop);  // slot 3 becomes the current track
    FormFixture::click(t.form().btPlay);
    QCOMPARE(t.dialogs.errors, std::vector<std::string>{ui::standardErrorText(engineText)});
    QVERIFY(t.form().btPlay->down());
    QVERIFY(!t.form().Player->DeviceOpen());
    QCOMPARE(t.form().Player->Tag, 3);
    QCOMPARE(t.form().lbTrack->caption(), QString("Track no: 3"));
    FormFixture::click(t.form().btPlay);  // acts as Stop
    QVERIFY(!t.form().btPlay->down());
    // Still one error: the second click let Play up without another attempt to open the file.
    QCOMPARE(t.dialogs.errors.size(), size_t(1));
}

// Open but stopped, Play up: Play opens the current track's file again; when
// that open fails, the device that was open is closed by it, Play stays down
// and the track label still says what played.
void FormTransportTest::failedOpenClosesTheDeviceThatWasOpen()
{
    Transport t;
    stoppedPauseDown(t);  // Play up, Pause down, nothing plays
    QCOMPARE(t.form().Player->Mode(), DeviceMode::Stopped);
    QVERIFY(!t.form().btPlay->down());
    t.media.junk("one.wav");  // the file is no longer one a device opens
    FormFixture::click(t.form().btPlay);
    QCOMPARE(t.dialogs.errors.size(), size_t(1));
    QVERIFY(!t.form().Player->DeviceOpen());
    QVERIFY(t.form().btPlay->down());
    QVERIFY(!t.form().btPause->down());
    QCOMPARE(t.form().lbTrack->caption(), playingTrack);
    // The failed open leaves slot 1 as the current track, so the Stop that follows brings back its
    // idle label.
    QCOMPARE(t.form().Player->Tag, 1);
    FormFixture::click(t.form().btPlay);  // acts as Stop
    QVERIFY(!t.form().btPlay->down());
    QCOMPARE(t.form().lbTrack->caption(), idleTrack);
}

void FormTransportTest::emptySlotPopsPlayUp()
{
    Transport t;
    t.select(4);
    // Kept from before the click, to show that Play on an empty slot leaves the title alone. Play
    // comes up by itself here, whereas after a failed open it stays down.
    const QString title = t.form().lbTitle->caption();
    FormFixture::click(t.form().btPlay);
    QVERIFY(!t.form().btPlay->down());
    QVERIFY(!t.form().Player->DeviceOpen());
    QCOMPARE(t.form().lbTitle->caption(), title);
    QCOMPARE(t.form().lbTrack->caption(), QString("Track no: 4"));
}

// Supplies main and runs the test slots. The moc file is included below because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_MAIN(FormTransportTest)
#include "FormTransportTest.moc"
