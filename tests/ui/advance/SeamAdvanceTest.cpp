// The advance without a break: the window tells the player what follows, the
// player goes on to it by itself, and at the end of the track the window
// takes that track over as it plays (labels, Tag, the row, the time display)
// instead of opening it again; when what follows changed meanwhile, that is
// what plays. The engine runs on a pulled output, so a track ends only when
// the test moves the clock.

#include "FormFixture.h"
#include "PlaybackDriver.h"

#include "harness/SeamMeasure.h"
#include "harness/WavWriter.h"

#include <QtTest>
#include <sndfile.h>

#include <string>
#include <vector>

using ui::test::CallCount;
using ui::test::FormFixture;

namespace {

constexpr int kRate = 48000;
constexpr double kHz = 441;
constexpr int64_t kWindow = 4096;  // frames each side of the seam that are measured

// Frames [from, from + frames) of one tone, as one file of a signal cut into several.
std::string toneCut(const FormFixture& fixture, const std::string& name, int64_t from, int64_t frames)
{
    const std::string path = fixture.media.path(name);
    const harness::SampleAt tone = harness::quadratureTone(kRate, kHz, 0.5);
    harness::writeWav(path, kRate, 2, SF_FORMAT_FLOAT, frames,
                      [&](int64_t f, int c) { return tone(from + f, c); });
    return path;
}

// Waits until the player has the file to follow ready (bounded, so that a fault ends the test).
bool nextReady(ui::TForm1& form)
{
    return QTest::qWaitFor([&] { return form.Player->nextReady(); }, 20'000);
}

struct Window {
    FormFixture fixture;
    CallCount handled{fixture.form().Player->OnNotify};
    ui::TForm1& form = fixture.form();
    std::vector<float> heard;

    Window() { form.resize(503, 400); }

    void fill(int slot, const std::string& path) { fixture.fill(slot, path, "Song " + std::to_string(slot)); }
    void start(int slot)
    {
        form.Title->setRow(slot);
        FormFixture::click(form.btPlay);
    }
    // Pulls, keeping what is heard, until the track has ended, and runs the
    // loop until its notice is handled.
    bool endTrack()
    {
        const int before = handled.count();
        std::vector<float> block(2 * 1024);
        while (form.Player->Mode() == media::DeviceMode::Playing) {
            fixture.output->pull(block.data(), 1024);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        return QTest::qWaitFor([&] { return handled.count() > before; });
    }
    void pullMs(int ms)
    {
        std::vector<float> block(2 * size_t(ms) * kRate / 1000);
        fixture.output->pull(block.data(), int(block.size() / 2));
        heard.insert(heard.end(), block.begin(), block.end());
    }
};

void verifyPlaying(ui::TForm1& f, int slot)
{
    QCOMPARE(f.Player->Mode(), media::DeviceMode::Playing);
    QCOMPARE(f.Player->Tag, slot);
    QVERIFY(f.btPlay->down());
    QCOMPARE(f.Title->row(), slot);
    QCOMPARE(f.lbTrack->caption(), "Playing: " + QString::number(slot));
}

}  // namespace

class SeamAdvanceTest : public QObject {
    Q_OBJECT
private slots:
    void aToneCutInTwoPlaysOnAndTheWindowFollows();
    void whatFollowsIsWhatTheListSaysAtTheEnd_data();
    void whatFollowsIsWhatTheListSaysAtTheEnd();
};

// The second half of a tone plays on from the first without a silent frame
// and on the tone; the window shows the second track from its notice on,
// and the time display follows the track heard at the next tick.
void SeamAdvanceTest::aToneCutInTwoPlaysOnAndTheWindowFollows()
{
    Window w;
    w.fill(1, toneCut(w.fixture, "first.wav", 0, kRate + 111));
    w.fill(2, toneCut(w.fixture, "second.wav", kRate + 111, 5 * kRate / 2));
    w.start(1);
    QVERIFY(nextReady(w.form));
    QVERIFY(w.endTrack());
    verifyPlaying(w.form, 2);
    QCOMPARE(w.form.Player->Length(), 2500u);
    w.form.Timer1Timer(nullptr);
    QCOMPARE(w.form.scTime->maximum(), 2);
    QCOMPARE(w.form.lbTime->caption(), QString("00:00:00"));
    QVERIFY(w.fixture.dialogs.errors.empty());

    w.pullMs(200);
    const int64_t seam = kRate + 111;
    QCOMPARE(harness::longestSilentRun(w.heard, seam - kWindow, seam + kWindow, 0.05f), int64_t(0));
    QVERIFY(harness::sineFitResidual(w.heard, seam - kWindow, seam + kWindow, kHz, kRate) < 0.02);
}

void SeamAdvanceTest::whatFollowsIsWhatTheListSaysAtTheEnd_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("then");  // the slot that plays after slot 1, or 0 when the list ends
    QTest::newRow("nothing changes") << "" << 2;
    QTest::newRow("slot 2 gets another file") << "other file" << 2;
    QTest::newRow("slot 2 emptied") << "empty slot 2" << 0;
    QTest::newRow("Repeat checked, slot 2 emptied") << "repeat, empty slot 2" << 1;
}

// A change during the track decides what follows: the player is told, opens
// the new file ahead and goes on to it; with nothing to follow the list ends.
void SeamAdvanceTest::whatFollowsIsWhatTheListSaysAtTheEnd()
{
    QFETCH(QString, change);
    QFETCH(int, then);
    Window w;
    w.fill(1, toneCut(w.fixture, "first.wav", 0, kRate));
    w.fill(2, toneCut(w.fixture, "second.wav", kRate, kRate / 2));
    const std::string other = toneCut(w.fixture, "other.wav", kRate, 3 * kRate / 2);
    w.start(1);
    QVERIFY(nextReady(w.form));

    if (change.contains("repeat")) w.fixture.gestures().setRepeat(true);
    if (change.contains("other")) w.fill(2, other);
    if (change.contains("empty")) w.fill(2, "");
    w.fixture.clickCell(1, 5);  // an event ends after the change, as an edit's does
    if (then != 0) QVERIFY(nextReady(w.form));

    QVERIFY(w.endTrack());
    if (then == 0) {
        QVERIFY(!w.form.Player->DeviceOpen());
        QVERIFY(!w.form.btPlay->down());
        return;
    }
    verifyPlaying(w.form, then);
    const uint32_t length = then == 1 ? 1000 : change.contains("other") ? 1500 : 500;
    QCOMPARE(w.form.Player->Length(), length);
    QVERIFY(w.form.Player->Position() > 0);  // taken over where the listener is, not opened again
}

QTEST_MAIN(SeamAdvanceTest)
#include "SeamAdvanceTest.moc"
