// The automatic advance: when a track reaches its end the next slot plays,
// with Repeat the list starts again at slot 1, at the end of the list Play
// pops up and the finished track stays selected; a play cut short never
// advances; a next file that cannot be opened or played leaves the window
// as the user can recover from. The engine runs on a pulled output, so a
// track ends only when the test moves the clock.

#include "FormFixture.h"
#include "PlaybackDriver.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <string>

using ui::test::CallCount;
using ui::test::FormFixture;

namespace {

const QColor clLime{0x00, 0xFF, 0x00};
const QColor clAqua{0x00, 0xFF, 0xFF};

std::string titleOf(int slot) { return "Song " + std::to_string(slot); }

// A fixture with the grid in view, slots filled with short tracks.
struct Window {
    FormFixture fixture;
    CallCount handled{fixture.form().Player->OnNotify};
    ui::TForm1& form = fixture.form();

    explicit Window(int trackMs = 300)
    {
        form.resize(503, 400);
        track = fixture.media.wav("track.wav", trackMs);
    }

    void fill(const QList<int>& numbers)
    {
        for (int slot : numbers) fixture.fill(slot, track, titleOf(slot));
    }
    void select(int slot) { form.Title->setRow(slot); }
    void start(int slot)
    {
        select(slot);
        FormFixture::click(form.btPlay);
    }
    bool endTrack() { return ui::test::endTrack(form, *fixture.output, handled); }

    std::string track;
};

// Track `slot` plays and the window says so.
void verifyPlaying(ui::TForm1& f, int slot)
{
    QVERIFY(f.Player->DeviceOpen());
    QCOMPARE(f.Player->Mode(), media::DeviceMode::Playing);
    QCOMPARE(f.Player->Tag, slot);
    QVERIFY(f.btPlay->down());
    QCOMPARE(f.Title->row(), slot);
    QCOMPARE(f.sc_Track->position(), slot - 1);
    QCOMPARE(f.lbTitle->caption(), QString::fromStdString(std::to_string(slot) + ":" + titleOf(slot)));
    QCOMPARE(f.lbTrack->caption(), "Playing: " + QString::number(slot));
    QCOMPARE(f.lbTrack->fontColor(), clAqua);
}

// The list has ended after track `slot`, which stays selected and is the
// track Play starts.
void verifyEnded(ui::TForm1& f, int slot)
{
    QVERIFY(!f.Player->DeviceOpen());
    QVERIFY(!f.btPlay->down());
    QVERIFY(!f.btPause->down());
    QCOMPARE(f.Player->Tag, slot);
    QCOMPARE(f.Title->row(), slot);
    QCOMPARE(f.sc_Track->position(), slot - 1);
    QCOMPARE(f.lbTrack->caption(), "Track no: " + QString::number(slot));
    QCOMPARE(f.lbTrack->fontColor(), clLime);
}

QList<int> slotsUpTo(int last)
{
    QList<int> numbers;
    for (int slot = 1; slot <= last; ++slot) numbers << slot;
    return numbers;
}

}  // namespace

class AdvanceTest : public QObject {
    Q_OBJECT
private slots:
    void eachEndMovesTheListOn_data();
    void eachEndMovesTheListOn();
    void theFinishedTrackDecidesWhatFollowsNotTheSelection();
    void playsCutShortNeverAdvance_data();
    void playsCutShortNeverAdvance();
    void aDeviceFailureDuringPlayIsIgnored();
    void nextFileThatCannotBeOpened();
    void nextPlayRefusedLeavesTheTrackOpenAndStopped();
    void anOpenCellEditorClosesWhenTheRowMoves();
    void endOfTheListStartsTheLastTrackAgainOnPlay();
};

void AdvanceTest::eachEndMovesTheListOn_data()
{
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("repeat");
    // After each end: the slot that plays now, or minus the slot left
    // selected when the list has ended.
    QTest::addColumn<QList<int>>("afterEachEnd");
    // Grid click events raised by the advance, over all the ends.
    QTest::addColumn<int>("gridClicks");

    QTest::newRow("slots 1-3, then an empty one")
        << QList<int>{1, 2, 3} << 1 << false << QList<int>{2, 3, -3} << 2;
    QTest::newRow("slots 1-3 with Repeat")
        << QList<int>{1, 2, 3} << 1 << true << QList<int>{2, 3, 1, 2, 3, 1} << 6;
    QTest::newRow("all 50, ends after 50") << slotsUpTo(50) << 49 << false << QList<int>{50, -50} << 1;
    QTest::newRow("all 50 with Repeat") << slotsUpTo(50) << 49 << true << QList<int>{50, 1, 2} << 3;
    QTest::newRow("only slot 1 with Repeat") << QList<int>{1} << 1 << true << QList<int>{1, 1, 1} << 0;
    QTest::newRow("slots 1, 2 and 4: ends after 2")
        << QList<int>{1, 2, 4} << 1 << false << QList<int>{2, -2} << 1;
    QTest::newRow("slots 1, 2 and 4: 4 by hand ends")
        << QList<int>{1, 2, 4} << 4 << false << QList<int>{-4} << 0;
    QTest::newRow("slots 1, 2 and 4: 4 by hand, Repeat")
        << QList<int>{1, 2, 4} << 4 << true << QList<int>{1, 2, 1} << 3;
    // Nothing to start again from: the list ends as without Repeat.
    QTest::newRow("Repeat with slot 1 empty")
        << QList<int>{3, 4, 5} << 3 << true << QList<int>{4, 5, -5} << 2;
}

void AdvanceTest::eachEndMovesTheListOn()
{
    QFETCH(QList<int>, filled);
    QFETCH(int, start);
    QFETCH(bool, repeat);
    QFETCH(QList<int>, afterEachEnd);
    QFETCH(int, gridClicks);

    Window w;
    w.fill(filled);
    w.fixture.gestures().setRepeat(repeat);
    w.start(start);
    verifyPlaying(w.form, start);
    if (QTest::currentTestFailed()) return;

    CallCount clicks(w.form.Title->OnClick);
    for (int expected : afterEachEnd) {
        QVERIFY(w.endTrack());
        if (expected > 0)
            verifyPlaying(w.form, expected);
        else
            verifyEnded(w.form, -expected);
        if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(clicks.count(), gridClicks);
    QVERIFY(w.fixture.dialogs.errors.empty());
}

// While track 3 plays the user selects slot 7: track 4 follows all the same.
void AdvanceTest::theFinishedTrackDecidesWhatFollowsNotTheSelection()
{
    Window w;
    w.fill(slotsUpTo(8));
    w.start(3);
    w.fixture.clickCell(1, 7);
    QCOMPARE(w.form.Title->row(), 7);
    QCOMPARE(w.form.lbTrack->caption(), QString("Playing: 3"));
    QCOMPARE(w.form.Player->Tag, 3);
    QVERIFY(w.endTrack());
    verifyPlaying(w.form, 4);
}

void AdvanceTest::playsCutShortNeverAdvance_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("playsOn");  // the track goes on and its own end advances
    QTest::newRow("Stop") << "stop" << false;
    QTest::newRow("Play clicked up") << "play up" << false;
    QTest::newRow("pause, resume with Pause") << "pause, pause" << true;
    QTest::newRow("pause, resume with Play") << "pause, play" << true;
    QTest::newRow("drag the seek bar") << "drag" << true;
    QTest::newRow("click on a seek bar arrow") << "arrow" << true;
}

void AdvanceTest::playsCutShortNeverAdvance()
{
    QFETCH(QString, gesture);
    QFETCH(bool, playsOn);
    Window w(3000);
    w.fill({1, 2});
    w.start(1);
    ui::test::pullMs(*w.fixture.output, 1000);
    w.form.Timer1Timer(nullptr);  // the bar's range follows the track

    ui::TForm1& f = w.form;
    if (gesture == "stop") FormFixture::click(f.btStop);
    if (gesture == "play up") FormFixture::click(f.btPlay);
    if (gesture.startsWith("pause")) FormFixture::click(f.btPause);
    if (gesture == "pause, pause") FormFixture::click(f.btPause);
    if (gesture == "pause, play") FormFixture::click(f.btPlay);
    if (gesture == "drag") ui::test::dragThumb(*f.scTime, {2});
    if (gesture == "arrow")
        QTest::mouseClick(f.scTime, Qt::LeftButton, {},
                          ui::test::scrollBarPart(*f.scTime, QStyle::SC_ScrollBarAddLine).center());
    QVERIFY(ui::test::runPostedCalls());  // the notices of the plays cut short

    if (!playsOn) {
        verifyEnded(f, 1);
        return;
    }
    verifyPlaying(f, 1);
    if (QTest::currentTestFailed()) return;
    QVERIFY(w.endTrack());
    verifyPlaying(f, 2);
}

// The output goes away mid-track: its notice reports a failure, which moves
// nothing; the track stays open and stopped with Play down until the user acts.
void AdvanceTest::aDeviceFailureDuringPlayIsIgnored()
{
    Window w(3000);
    w.fill({1, 2});
    w.start(1);
    ui::test::pullMs(*w.fixture.output, 1000);
    w.fixture.output->loseDevice();
    QTRY_COMPARE(w.handled.count(), 1);
    QCOMPARE(w.form.Player->NotifyValue(), media::NoticeResult::Failure);
    ui::TForm1& f = w.form;
    QVERIFY(f.Player->DeviceOpen());
    QCOMPARE(f.Player->Mode(), media::DeviceMode::Stopped);
    QVERIFY(f.btPlay->down());
    QCOMPARE(f.Player->Tag, 1);
    QCOMPARE(f.Title->row(), 1);
    QCOMPARE(f.lbTrack->caption(), QString("Playing: 1"));
    QVERIFY(w.fixture.dialogs.errors.empty());
}

// The file of the next slot has gone: the error box, no device open, Play
// still down, the selection on the slot that failed and the track label on
// the finished track; a click on Play (acting as Stop) recovers.
void AdvanceTest::nextFileThatCannotBeOpened()
{
    Window w;
    w.fill({1});
    w.fixture.fill(2, w.fixture.media.path("gone.wav"), titleOf(2));
    w.start(1);
    QVERIFY(w.endTrack());

    ui::TForm1& f = w.form;
    QCOMPARE(w.fixture.dialogs.errors.size(), size_t(1));
    QVERIFY(!f.Player->DeviceOpen());
    QVERIFY(f.btPlay->down());
    QCOMPARE(f.Player->Tag, 1);
    QCOMPARE(f.Title->row(), 2);
    QCOMPARE(f.sc_Track->position(), 1);
    QCOMPARE(f.lbTitle->caption(), QString("2:Song 2"));
    QCOMPARE(f.lbTrack->caption(), QString("Playing: 1"));
    QCOMPARE(f.lbTrack->fontColor(), clAqua);
    f.Timer1Timer(nullptr);
    QCOMPARE(f.lbTime->caption(), QString("--:--:--"));
    QCOMPARE(f.scTime->position(), 0);

    FormFixture::click(f.btPlay);
    verifyEnded(f, 2);
    FormFixture::click(f.btPlay);  // tries slot 2 again
    QCOMPARE(w.fixture.dialogs.errors.size(), size_t(2));
}

// The output cannot be had for the next track's play: the play is silent
// about it, so the window shows track 2 as playing, Play stays down, and
// the device stays open and stopped until the user acts.
void AdvanceTest::nextPlayRefusedLeavesTheTrackOpenAndStopped()
{
    ui::test::ScriptedDialogs dialogs;
    ui::test::MediaFolder media;
    auto first = std::make_shared<media::PulledOutput>();
    int outputsMade = 0;
    ui::TForm1 f(dialogs, [&](const std::string&) -> std::shared_ptr<media::AudioOutput> {
        switch (outputsMade++) {
        case 0: return first;
        case 1: {  // good enough to open with, gone before the play
            auto gone = std::make_shared<media::PulledOutput>();
            gone->loseDevice();
            return gone;
        }
        default: throw media::EMCIDeviceError("no sound device");
        }
    });
    CallCount handled(f.Player->OnNotify);
    const std::string track = media.wav("track.wav", 300);
    for (int slot : {1, 2}) {
        f.Title->setCell(playlist::kPathColumn, slot, track);
        f.Title->setCell(playlist::kTitleColumn, slot, titleOf(slot));
    }
    FormFixture::click(f.btPlay);
    QVERIFY(f.Player->DeviceOpen());
    std::vector<float> frames(2 * 4800);
    while (f.Player->Mode() == media::DeviceMode::Playing) first->pull(frames.data(), 4800);
    first->loseDevice();  // the track has ended; its notice is not yet handled
    QTRY_COMPARE(handled.count(), 1);

    QVERIFY(dialogs.errors.empty());
    QVERIFY(f.Player->DeviceOpen());
    QCOMPARE(f.Player->Mode(), media::DeviceMode::Stopped);
    QCOMPARE(f.Player->Tag, 2);
    QVERIFY(f.btPlay->down());
    QCOMPARE(f.Title->row(), 2);
    QCOMPARE(f.lbTrack->caption(), QString("Playing: 2"));
    QCOMPARE(outputsMade, 3);
}

// The advance moves the current row while a cell is being edited: the
// editor closes and its report marks the list as modified.
void AdvanceTest::anOpenCellEditorClosesWhenTheRowMoves()
{
    Window w;
    w.fill({1, 2});
    w.start(1);
    w.form.Title->setFocus();
    QTest::keyClick(w.form.Title, Qt::Key_F2);
    QVERIFY(w.form.Title->editing());
    QVERIFY(!w.fixture.listModified());
    QVERIFY(w.endTrack());
    QVERIFY(!w.form.Title->editing());
    QVERIFY(w.fixture.listModified());
    QCOMPARE(w.form.Title->cell(playlist::kTitleColumn, 1), titleOf(1));
    verifyPlaying(w.form, 2);
}

void AdvanceTest::endOfTheListStartsTheLastTrackAgainOnPlay()
{
    Window w;
    w.fill({1, 2});
    w.start(2);
    QVERIFY(w.endTrack());
    verifyEnded(w.form, 2);
    FormFixture::click(w.form.btPlay);
    verifyPlaying(w.form, 2);
}

QTEST_MAIN(AdvanceTest)
#include "AdvanceTest.moc"
