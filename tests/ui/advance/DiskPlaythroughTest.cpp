// End to end: the window over the real engine and SDL's disk driver, which
// writes what would be heard to a file in real time. A list of three tones
// plays through in order and then ends.

#include "MediaFiles.h"
#include "ScriptedDialogs.h"
#include "harness/TempFolder.h"
#include "ui/form/Player1.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;          // of the capture
constexpr int kWindow = kRate / 100;  // 10 ms
constexpr double kTonesHz[] = {400, 1000, 2000};

// Whether every quarter of the window (2.5 ms, a whole period of the lowest
// tone) reaches half the tones' amplitude: a window where a tone starts or
// stops is left out, as its count of sign changes says nothing.
bool soundsThroughout(const std::vector<float>& capture, size_t start)
{
    constexpr size_t kQuarter = kWindow / 4;
    for (size_t part = start; part < start + kWindow; part += kQuarter) {
        float peak = 0;
        for (size_t f = part; f < part + kQuarter; ++f) peak = std::max(peak, std::abs(capture[2 * f]));
        if (peak < 0.25f) return false;
    }
    return true;
}

// The tone (index into kTonesHz) sounding in each 10 ms window of the left
// channel that sounds throughout, by its count of sign changes; a tone heard
// over several windows in a row counts once.
std::vector<int> tonesHeard(const std::vector<float>& capture)
{
    std::vector<int> heard;
    const size_t frames = capture.size() / 2;
    for (size_t start = 0; start + kWindow <= frames; start += kWindow) {
        if (!soundsThroughout(capture, start)) continue;
        int changes = 0;
        for (size_t f = start + 1; f < start + kWindow; ++f)
            if ((capture[2 * f] < 0) != (capture[2 * (f - 1)] < 0)) ++changes;
        for (int tone = 0; tone < int(std::size(kTonesHz)); ++tone) {
            const double expected = 2 * kTonesHz[tone] * kWindow / kRate;
            if (std::abs(changes - expected) <= expected / 10 && (heard.empty() || heard.back() != tone))
                heard.push_back(tone);
        }
    }
    return heard;
}

}  // namespace

class DiskPlaythroughTest : public QObject {
    Q_OBJECT
private slots:
    void threeTonesPlayInOrderAndTheListEnds();
};

void DiskPlaythroughTest::threeTonesPlayInOrderAndTheListEnds()
{
    ui::test::MediaFolder media;
    const std::string capture = media.path("capture.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");  // the driver's own pace: real time
    {
        ui::test::ScriptedDialogs dialogs;
        ui::TForm1 form(dialogs);
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string name = "tone-" + std::to_string(slot) + ".wav";
            form.Title->setCell(playlist::kPathColumn, slot, media.tone(name, kTonesHz[slot - 1], 300, 0.5));
        }
        QTest::mouseClick(form.btPlay, Qt::LeftButton);
        QVERIFY(form.Player->DeviceOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!form.btPlay->down(), 20'000);
        QVERIFY(!form.Player->DeviceOpen());
        QCOMPARE(form.Player->Tag, 3);
        QCOMPARE(form.lbTrack->caption(), QString("Track no: 3"));
        QVERIFY(dialogs.errors.empty());
    }  // the output closes with the window and the capture is complete
    QCOMPARE(tonesHeard(harness::readFloats(capture)), (std::vector<int>{0, 1, 2}));
}

QTEST_MAIN(DiskPlaythroughTest)
#include "DiskPlaythroughTest.moc"
