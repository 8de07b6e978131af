// bench_window_songs SONG.mid...
//
// The window playing one different MIDI song after another, as a listener
// picks them: TForm1 offscreen over SDL's dummy driver (real time), the songs
// in slots 1 on, each played by the gesture layer's playTrack (Stop, the slot
// selected, Play) and heard for a second of its own before the next.
//
// Two figures over the songs:
// - the window's wait on the engine per Play: the Play click's handler, which
//   opens the file and plays it, timed on the window's thread;
// - the process's memory: its peak resident size (VmHWM) after the first song
//   has sounded for a second, and after the last.
// The SoundFont ($TONVALE_SOUNDFONT) is loaded before the first Play, as it
// is once a list has been loaded and a moment has passed.

#include "bench/common/Main.h"
#include "bench/common/ProcessMemory.h"
#include "bench/common/Report.h"
#include "bench/common/Stats.h"
#include "bench/common/Stopwatch.h"

#include "bench/window/NoDialogs.h"
#include "ui/Gestures.h"
#include "ui/form/Player1.h"

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kHeardMs = 1000;  // of each song, before the next
constexpr double kWaitTargetMs = 5;  // "a few milliseconds"
constexpr double kMemoryGrowthTarget = 1.25;

using bench::NoDialogs;

void processEventsFor(double ms)
{
    const bench::Stopwatch watch;
    while (watch.elapsedMs() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// Until the open track has been heard for kHeardMs; throws when it does not
// get there well within its length.
void hear(ui::TForm1& form, const NoDialogs& dialogs)
{
    const bench::Stopwatch watch;
    while (form.Player->Position() < kHeardMs) {
        if (!dialogs.errors.empty()) throw std::runtime_error("error box: " + dialogs.errors.front());
        if (watch.elapsedMs() > 20 * kHeardMs) throw std::runtime_error("a song did not sound");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
}

double peakMb()
{
    bench::MemoryWatch watch;
    if (!watch.sample(getpid())) throw std::runtime_error("no memory figures in /proc");
    return watch.largest().peakMb;
}

void run(const bench::Args& songs)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int argc = 1;
    char name[] = "bench_window_songs";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    NoDialogs dialogs;
    ui::TForm1 form(dialogs);
    ui::Gestures gestures(form);
    if (songs.size() > size_t(playlist::kSlots)) throw std::invalid_argument("at most 50 songs");
    for (size_t n = 0; n < songs.size(); ++n) {
        form.Title->setCell(playlist::kPathColumn, int(n + 1), songs[n]);
        form.Player->prepareFor(songs[n]);
    }
    processEventsFor(5000);  // the SoundFont's load

    std::vector<double> waitMs;
    std::vector<double> peaks;
    for (size_t n = 0; n < songs.size(); ++n) {
        if (form.Player->DeviceOpen()) gestures.clickStop();
        gestures.selectTrack(int(n + 1));
        const bench::Stopwatch watch;
        gestures.clickPlay();
        waitMs.push_back(watch.elapsedMs());
        hear(form, dialogs);
        peaks.push_back(peakMb());
        std::fprintf(stderr, "window songs: %2zu %-32s Play %6.2f ms, peak %.1f MB\n", n + 1,
                     songs[n].substr(songs[n].find_last_of('/') + 1).c_str(), waitMs.back(), peaks.back());
    }
    gestures.clickStop();

    const bench::Summary wait = bench::summarize(waitMs);
    const std::string over = std::to_string(songs.size()) + " different songs";
    const bench::Reference waitTarget{bench::Against::Target, kWaitTargetMs};
    bench::printRow("window's wait on the engine per Play, " + over + " (median)", wait.median, "ms",
                    waitTarget);
    bench::printRow("window's wait on the engine per Play, " + over + " (max)", wait.max, "ms", waitTarget);
    std::fprintf(stderr, "window songs: Play min %.2f, median %.2f, max %.2f ms\n", wait.min, wait.median,
                 wait.max);
    bench::printRow("window's peak memory after the first song", peaks.front(), "MB");
    bench::printRow("window's peak memory after " + over, peaks.back(), "MB",
                    bench::Reference{bench::Against::Target, kMemoryGrowthTarget * peaks.front()});
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_window_songs SONG.mid...", 1, size_t(-1), run);
}
