// The time display and the seek bar: whole seconds, truncated; elapsed in
// aqua, remaining in yellow; "--:--:--" with no device open; only a drag of
// the thumb seeks, with the timer off from its first step to the end of the
// action. The engine runs on a pulled output and the tests tick by hand, so
// the position is exactly where the test put it.

#include "FormFixture.h"
#include "PlaybackDriver.h"

#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <string>

using ui::test::CallCount;
using ui::test::FormFixture;

namespace {

const QColor clAqua{0x00, 0xFF, 0xFF};
const QColor clYellow{0xFF, 0xFF, 0x00};

struct Window {
    FormFixture fixture;
    CallCount handled{fixture.form().Player->OnNotify};
    ui::TForm1& form = fixture.form();

    // Slot `slot` holds a silent track of exactly `ms`.
    void fill(int slot, int64_t ms)
    {
        const std::string path = fixture.media.path("silent-" + std::to_string(slot) + ".wav");
        ui::test::writeSilentWav(path, ms);
        fixture.fill(slot, path, "Silent");
    }
    void play() { FormFixture::click(form.btPlay); }
    void tick() { form.Timer1Timer(form.Timer1); }
    QString shown() const { return form.lbTime->caption(); }
};

}  // namespace

class TimeDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void noDeviceOpen();
    void wholeSeconds_data();
    void wholeSeconds();
    void colourStaysWhenTheDeviceCloses();
    void dragWhilePlayingResumesThere();
    void dragWhilePausedLeavesItStopped();
    void dragToTheEnd_data();
    void dragToTheEnd();
    void stepsNeverSeek_data();
    void stepsNeverSeek();
    void theTickRestsWhileNothingPlays();
    void shorterTrackAfterALongerOne();
};

// Dashes and the bar at 0; a drag moves only the bar, until the next tick,
// and leaves the timer alone.
void TimeDisplayTest::noDeviceOpen()
{
    Window w;
    QCOMPARE(w.form.Timer1->interval(), 100);
    QVERIFY(w.form.Timer1->isActive());
    w.tick();
    QCOMPARE(w.shown(), QString("--:--:--"));
    QCOMPARE(w.form.lbTime->fontColor(), clYellow);
    QCOMPARE(w.form.scTime->position(), 0);

    ui::test::pressThumb(*w.form.scTime);
    ui::test::moveThumb(*w.form.scTime, 40);
    QVERIFY(w.form.Timer1->isActive());
    ui::test::releaseThumb(*w.form.scTime);
    QCOMPARE(w.form.scTime->position(), 40);
    QVERIFY(!w.form.Player->DeviceOpen());
    w.tick();
    QCOMPARE(w.form.scTime->position(), 0);
    QCOMPARE(w.form.scTime->max(), 100);
}

void TimeDisplayTest::wholeSeconds_data()
{
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<qint64>("atMs");
    QTest::addColumn<int>("labelClicks");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    const qint64 track = 185'999;
    QTest::newRow("185,999 ms at the start, elapsed") << track << 0ll << 0 << 185 << "00:00:00" << clAqua;
    QTest::newRow("185,999 ms at the start, remaining") << track << 0ll << 1 << 185 << "00:03:05" << clYellow;
    QTest::newRow("185,999 ms at the end, elapsed") << track << track << 0 << 185 << "00:03:05" << clAqua;
    QTest::newRow("185,999 ms at the end, remaining") << track << track << 1 << 185 << "00:00:00" << clYellow;
    QTest::newRow("1,999 ms is 1 s") << track << 1'999ll << 0 << 185 << "00:00:01" << clAqua;
    QTest::newRow("two clicks: elapsed again") << track << 60'000ll << 2 << 185 << "00:01:00" << clAqua;
    QTest::newRow("3,725,000 ms") << 3'725'000ll << 3'725'000ll << 0 << 3725 << "01:02:05" << clAqua;
    QTest::newRow("100 hours") << 360'000'000ll << 360'000'000ll << 0 << 360'000 << "100:00:00" << clAqua;
    QTest::newRow("100 hours remaining at the start")
        << 360'000'000ll << 0ll << 1 << 360'000 << "100:00:00" << clYellow;
}

void TimeDisplayTest::wholeSeconds()
{
    QFETCH(qint64, lengthMs);
    QFETCH(qint64, atMs);
    QFETCH(int, labelClicks);
    QFETCH(int, max);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    Window w;
    w.fill(1, lengthMs);
    w.play();
    QVERIFY(w.form.Player->DeviceOpen());
    w.form.Player->Seek(static_cast<uint32_t>(atMs));
    for (int i = 0; i < labelClicks; ++i) QTest::mouseClick(w.form.lbTime, Qt::LeftButton);
    w.tick();
    QCOMPARE(w.form.scTime->max(), max);
    QCOMPARE(w.form.scTime->position(), static_cast<int>(atMs / 1000));
    QCOMPARE(w.shown(), text);
    QCOMPARE(w.form.lbTime->fontColor(), colour);
}

void TimeDisplayTest::colourStaysWhenTheDeviceCloses()
{
    Window w;
    w.fill(1, 5'000);
    w.play();
    w.tick();
    QCOMPARE(w.form.lbTime->fontColor(), clAqua);
    QTest::mouseClick(w.form.lbTime, Qt::LeftButton);
    QCOMPARE(w.form.lbTime->fontColor(), clAqua);  // the click alone redraws nothing
    FormFixture::click(w.form.btStop);
    w.tick();
    QCOMPARE(w.shown(), QString("--:--:--"));
    QCOMPARE(w.form.lbTime->fontColor(), clAqua);
}

// Every step of the drag stops the device at the thumb's second and the
// time follows the thumb; the release plays on from the last step.
void TimeDisplayTest::dragWhilePlayingResumesThere()
{
    Window w;
    w.fill(1, 185'999);
    w.play();
    ui::test::pullMs(*w.fixture.output, 2'000);
    w.tick();
    QCOMPARE(w.shown(), QString("00:00:02"));

    ui::ScrollBar& bar = *w.form.scTime;
    ui::test::pressThumb(bar);
    ui::test::moveThumb(bar, 30);
    QVERIFY(!w.form.Timer1->isActive());
    QCOMPARE(w.form.Player->Mode(), media::DeviceMode::Stopped);
    QCOMPARE(w.shown(), QString("00:00:30"));
    ui::test::moveThumb(bar, 60);
    QCOMPARE(w.shown(), QString("00:01:00"));
    QCOMPARE(w.form.Player->Position(), 60'000u);
    ui::test::releaseThumb(bar);

    QVERIFY(w.form.Timer1->isActive());
    QCOMPARE(w.form.Player->Mode(), media::DeviceMode::Playing);
    QCOMPARE(w.shown(), QString("00:01:00"));
    QCOMPARE(bar.position(), 60);
    ui::test::pullMs(*w.fixture.output, 1'000);
    w.tick();
    QCOMPARE(w.shown(), QString("00:01:01"));
}

// Paused, each step seeks, which leaves the device stopped; on release
// nothing plays and Pause stays down; releasing Pause plays from there.
void TimeDisplayTest::dragWhilePausedLeavesItStopped()
{
    Window w;
    w.fill(1, 185'999);
    w.play();
    ui::test::pullMs(*w.fixture.output, 2'000);
    FormFixture::click(w.form.btPause);
    QCOMPARE(w.form.Player->Mode(), media::DeviceMode::Paused);

    ui::test::dragThumb(*w.form.scTime, {20, 30});
    QCOMPARE(w.form.Player->Mode(), media::DeviceMode::Stopped);
    QVERIFY(w.form.btPause->down());
    QVERIFY(!w.form.btPlay->down());
    QVERIFY(w.form.Timer1->isActive());
    w.tick();
    QCOMPARE(w.shown(), QString("00:00:30"));

    FormFixture::click(w.form.btPause);
    QCOMPARE(w.form.Player->Mode(), media::DeviceMode::Playing);
    QCOMPARE(w.form.Player->Position(), 30'000u);
    QVERIFY(w.form.btPlay->down());
}

void TimeDisplayTest::dragToTheEnd_data()
{
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<bool>("advances");
    // The fraction of a second after the last whole one plays, then slot 2.
    QTest::newRow("length 185,999 ms") << 185'999ll << true;
    // Nothing remains: the play starts the track again from its beginning.
    QTest::newRow("length 10,000 ms") << 10'000ll << false;
}

void TimeDisplayTest::dragToTheEnd()
{
    QFETCH(qint64, lengthMs);
    QFETCH(bool, advances);
    Window w;
    w.fill(1, lengthMs);
    w.fill(2, 5'000);
    w.play();
    w.tick();
    ui::test::dragThumb(*w.form.scTime, {w.form.scTime->max()});
    QCOMPARE(w.form.Player->Mode(), media::DeviceMode::Playing);
    if (!advances) {
        QCOMPARE(w.form.Player->Position(), 0u);
        return;
    }
    QVERIFY(ui::test::endTrack(w.form, *w.fixture.output, w.handled));
    QCOMPARE(w.form.Player->Tag, 2);
    QCOMPARE(w.form.Player->Mode(), media::DeviceMode::Playing);
}

void TimeDisplayTest::stepsNeverSeek_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("right arrow") << "right arrow";
    QTest::newRow("left arrow") << "left arrow";
    QTest::newRow("page area") << "page";
    QTest::newRow("key") << "key";
    QTest::newRow("wheel") << "wheel";
}

// Arrow, page, key and wheel steps: no seek, no pause, the timer running
// after the step; the next tick puts the bar back at the play position.
void TimeDisplayTest::stepsNeverSeek()
{
    QFETCH(QString, step);
    Window w;
    w.fill(1, 185'999);
    w.play();
    ui::test::pullMs(*w.fixture.output, 10'000);
    w.tick();
    ui::ScrollBar& bar = *w.form.scTime;
    QCOMPARE(bar.position(), 10);
    const uint32_t before = w.form.Player->Position();

    const auto clickOn = [&](QStyle::SubControl part) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, ui::test::scrollBarPart(bar, part).center());
    };
    if (step == "right arrow") clickOn(QStyle::SC_ScrollBarAddLine);
    if (step == "left arrow") clickOn(QStyle::SC_ScrollBarSubLine);
    if (step == "page") clickOn(QStyle::SC_ScrollBarAddPage);
    if (step == "key") QTest::keyClick(&bar, Qt::Key_Right);
    if (step == "wheel") {
        const QPoint at = bar.rect().center();
        QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &wheel);
    }
    QVERIFY(w.form.Timer1->isActive());
    QCOMPARE(w.form.Player->Mode(), media::DeviceMode::Playing);
    QCOMPARE(w.form.Player->Position(), before);
    w.tick();
    QCOMPARE(bar.position(), 10);
    QCOMPARE(w.form.Player->Tag, 1);
}

// The bar's maximum shrinks on the first tick of the next track and its
// position is pulled into the new range.
void TimeDisplayTest::shorterTrackAfterALongerOne()
{
    Window w;
    w.fill(1, 185'999);
    w.fill(2, 10'000);
    w.play();
    w.form.Player->Seek(185'500);
    w.form.Player->Play();
    w.tick();
    QCOMPARE(w.form.scTime->max(), 185);
    QCOMPARE(w.form.scTime->position(), 185);
    QVERIFY(ui::test::endTrack(w.form, *w.fixture.output, w.handled));
    QCOMPARE(w.form.Player->Tag, 2);
    w.tick();
    QCOMPARE(w.form.scTime->max(), 10);
    QCOMPARE(w.form.scTime->position(), 0);
    QCOMPARE(w.shown(), QString("00:00:00"));
    QVERIFY(w.fixture.dialogs.errors.empty());
}

QTEST_MAIN(TimeDisplayTest)
// The real timer: with nothing playing a tick lets it rest, the end of any
// handler wakes it, and it ticks on while a track plays. A drag of the thumb
// holds a resting timer off until the end of the action.
void TimeDisplayTest::theTickRestsWhileNothingPlays()
{
    Window w;
    QTRY_VERIFY(!w.form.Timer1->isActive());
    QTest::mouseClick(w.form.lbTime, Qt::LeftButton);
    QVERIFY(w.form.Timer1->isActive());
    QTRY_VERIFY(!w.form.Timer1->isActive());

    w.fill(1, 185'999);
    w.play();
    QVERIFY(w.form.Timer1->isActive());
    QSignalSpy ticks(w.form.Timer1, &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 10'000);
    QVERIFY(w.form.Timer1->isActive());
    QCOMPARE(w.shown(), QString("00:03:05"));  // remaining, since the click

    FormFixture::click(w.form.btPause);
    QTRY_VERIFY(!w.form.Timer1->isActive());
    ui::test::pressThumb(*w.form.scTime);
    ui::test::moveThumb(*w.form.scTime, 30);
    QVERIFY(!w.form.Timer1->isActive());
    QVERIFY(ui::test::runPostedCalls());
    QVERIFY(!w.form.Timer1->isActive());
    QCOMPARE(w.form.scTime->position(), 30);
    ui::test::releaseThumb(*w.form.scTime);
    QVERIFY(w.form.Timer1->isActive());
    QTRY_VERIFY(!w.form.Timer1->isActive());
    QCOMPARE(w.shown(), QString("00:02:35"));
}

#include "TimeDisplayTest.moc"
