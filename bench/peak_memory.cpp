// bench_peak_memory MIDI WAV
//
// Peak resident memory (VmHWM) of an idle player, its SoundFont loaded and
// nothing open, against the same player that has then streamed the whole WAV
// through a pulled output as fast as it can be pulled. Each case runs in a
// child process of its own, so that neither sees the other's peak, and the
// peak is reset once the SoundFont is loaded, so that the load's passing
// peak does not hide what streaming adds.

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/common/Stopwatch.h"
#include "harness/PulledPlayer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

constexpr double kTargetMb = 5;

double peakResidentMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;  // kB
    }
    throw std::runtime_error("no VmHWM in /proc/self/status");
}

// Makes VmHWM start again from the resident memory of now.
void resetPeakResident()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    if (!(clearRefs << "5" << std::flush))
        throw std::runtime_error("cannot reset VmHWM through /proc/self/clear_refs");
}

// The idle player: made, SoundFont loaded by a MIDI open, closed again.
void loadSoundFont(media::MediaPlayer& player, const std::string& midi)
{
    player.open(midi);
    player.close();
    resetPeakResident();
}

void streamToEnd(harness::PulledPlayer& pulled, const std::string& wav)
{
    media::MediaPlayer& player = pulled.player;
    pulled.openFile(wav);
    const bench::Stopwatch watch;
    player.play();
    pulled.pullToEnd([](const float*, int) {});  // heard by nobody: only the memory counts
    std::fprintf(stderr, "streamed %u s of WAV in %.1f s\n", player.length() / 1000,
                 watch.elapsedMs() / 1000);
    player.close();
}

// Runs `job` in a child process; the peak resident memory it reached.
double peakMbInChild(const std::function<void()>& job)
{
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        double mb = -1;
        try {
            job();
            mb = peakResidentMb();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_peak_memory: %s\n", e.what());
        }
        const bool written = write(fds[1], &mb, sizeof mb) == ssize_t(sizeof mb);
        _exit(written && mb >= 0 ? 0 : 1);
    }
    close(fds[1]);
    double mb = -1;
    const bool read_ = read(fds[0], &mb, sizeof mb) == ssize_t(sizeof mb);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a measuring child failed");
    return mb;
}

void run(const std::string& midi, const std::string& wav)
{
    const double idle = peakMbInChild([&] {
        harness::PulledPlayer pulled;
        loadSoundFont(pulled.player, midi);
    });
    const double streaming = peakMbInChild([&] {
        harness::PulledPlayer pulled;
        loadSoundFont(pulled.player, midi);
        streamToEnd(pulled, wav);
    });
    bench::printRow("peak RSS, idle player (SoundFont loaded)", idle, "MB");
    bench::printRow("peak RSS, after streaming 1-hour WAV", streaming, "MB");
    bench::printRow("peak RSS, streaming - idle", streaming - idle, "MB",
                    bench::Reference{bench::Against::Target, kTargetMb});
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_peak_memory MIDI WAV", 2, 2,
                          [](const bench::Args& a) { run(a[0], a[1]); });
}
