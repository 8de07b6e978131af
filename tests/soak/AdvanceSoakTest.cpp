// A long run of the window as it is left playing: 1,000 automatic advances
// over three short tones with Repeat checked, through the real engine and
// SDL's disk driver writing as fast as it can (no sleeping between periods).
// Every advance must come (the run would stall otherwise) and move to the
// next slot, wrapping to slot 1 after slot 3; the window's process must hold
// as many file descriptors at the end as after the first cycle, and its
// resident memory must stay flat. The figures are printed for the record.

#include "ScriptedDialogs.h"
#include "ToneMedia.h"
#include "ui/form/Player1.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kAdvances = 1000;
constexpr int kWarmUp = 30;  // advances before the first figures: the output and the caches are made
constexpr int kSlots = 3;
constexpr int kTonesMs[kSlots] = {40, 50, 60};
constexpr int kStallMs = 10000;  // no advance for this long: one was missed
// Descriptors are counted at every advance of a stretch of this many, near the
// start and near the end, and the least of each stretch compared. Threads come
// and go with their event descriptors (Qt's pooled threads among them: up to
// one per core), so the count wanders by a few; a descriptor lost per track
// would raise it by hundreds.
constexpr int kCountedAdvances = 30;
constexpr int kTransientDescriptors = 16;
constexpr long kFlatBytes = 4 << 20;

long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int openDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count - 1;  // the iterator's own
}

// Freed memory waits in AddressSanitizer's quarantine, so resident memory
// says nothing there; LeakSanitizer checks the same run for leaks instead.
constexpr bool kResidentMemoryMeans =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif

}  // namespace

class AdvanceSoakTest : public QObject {
    Q_OBJECT
private slots:
    void thousandAdvancesWithRepeat();
};

void AdvanceSoakTest::thousandAdvancesWithRepeat()
{
    QTemporaryDir dir;
    ui::test::ScriptedDialogs dialogs;
    ui::TForm1 form(dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string path = dir.filePath(QString("tone-%1.wav").arg(slot)).toStdString();
        e2e::writeTone(path, 220.0 * slot, kTonesMs[slot - 1]);
        form.Title->setCell(playlist::kPathColumn, slot, path);
        form.Title->setCell(playlist::kIndexColumn, slot, std::to_string(slot));
    }
    form.cbRepeat->setChecked(true);

    // Each notice after the window's own handler: which slot plays now.
    int advances = 0;
    int wrongTracks = 0;
    long firstResident = 0, lastResident = 0;
    int firstDescriptors = INT_MAX, lastDescriptors = INT_MAX;
    // The loop runs until the last advance, or until none has come for a while.
    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(kStallMs);
    QObject::connect(&stall, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto handle = form.Player->OnNotify;
    form.Player->OnNotify = [&](QObject* sender) {
        handle(sender);
        if (form.Player->NotifyValue() != media::NoticeResult::Successful) return;
        ++advances;
        stall.start();
        if (form.Player->Tag != advances % kSlots + 1 || !form.Player->DeviceOpen()) ++wrongTracks;
        if (advances == kWarmUp) firstResident = residentBytes();
        if (advances >= kWarmUp && advances < kWarmUp + kCountedAdvances)
            firstDescriptors = std::min(firstDescriptors, openDescriptors());
        if (advances > kAdvances - kCountedAdvances)
            lastDescriptors = std::min(lastDescriptors, openDescriptors());
        if (advances == kAdvances) {
            lastResident = residentBytes();
            loop.quit();
        }
    };

    QTest::mouseClick(form.btPlay, Qt::LeftButton);
    QCOMPARE(form.Player->Tag, 1);
    stall.start();
    loop.exec();
    QVERIFY2(advances == kAdvances, qPrintable(QString("no advance after %1 of them").arg(advances)));
    QTest::mouseClick(form.btStop, Qt::LeftButton);

    std::printf(
        "advances %d, resident memory after %d: %ld KiB, after %d: %ld KiB; least descriptors %d, then %d\n",
        advances, kWarmUp, firstResident / 1024, kAdvances, lastResident / 1024, firstDescriptors,
        lastDescriptors);
    QVERIFY(dialogs.errors.empty());
    QCOMPARE(wrongTracks, 0);
    QVERIFY2(lastDescriptors <= firstDescriptors + kTransientDescriptors, "file descriptors were lost");
    if (kResidentMemoryMeans) QVERIFY2(lastResident - firstResident < kFlatBytes, "resident memory grew");
}

QTEST_MAIN(AdvanceSoakTest)
#include "AdvanceSoakTest.moc"
