// CPU of the window left open with nothing playing: the player, started with
// no list, against a bare Qt window with a 100 ms timer, both open side by
// side on an X server of the benchmark's own (Xvfb, no window manager) and
// measured over the same stretch of time, after a few seconds to settle.
// CPU is the time on a processor of all the threads of each process, ended
// ones included, from the process's CPU clock (nanoseconds).
//
// bench_window_idle PLAYER TIMER_WINDOW SECONDS

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "harness/TempFolder.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr auto kSettle = std::chrono::seconds(3);  // start-up done, first paints and ticks past
constexpr const char* kOwnServer = "TONVALE_BENCH_OWN_XVFB";

// Runs this program again under xvfb-run, so that it has an X server of its
// own whatever display the caller has.
[[noreturn]] void againOnOwnServer(char** argv)
{
    setenv(kOwnServer, "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1024x768x24 -nolisten tcp")};
    for (char** a = argv; *a; ++a) args.push_back(*a);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::perror("bench_window_idle: xvfb-run");
    std::exit(1);
}

pid_t spawn(const std::string& program)
{
    char* args[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    return pid;
}

// Nanoseconds on a processor of `pid` so far: the process's CPU clock, which
// keeps the time of its threads that have ended (a thread pool's idle
// threads end after a while; a sum over the living ones would lose theirs).
double cpuNs(pid_t pid)
{
    clockid_t clock;
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0)
        throw std::runtime_error("cannot read the CPU clock of process " + std::to_string(pid));
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

void run(const bench::Args& args)
{
    const harness::TempFolder home;
    setenv("XDG_CONFIG_HOME", home.path("").c_str(), 1);  // no saved list or window state
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int seconds = std::stoi(args[2]);

    const pid_t ours = spawn(args[0]);
    const pid_t peer = spawn(args[1]);
    std::this_thread::sleep_for(kSettle);
    const double oursStart = cpuNs(ours), peerStart = cpuNs(peer);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double oursMs = (cpuNs(ours) - oursStart) / 1e6, peerMs = (cpuNs(peer) - peerStart) / 1e6;
    for (const pid_t pid : {ours, peer}) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    bench::printRow("window idle CPU, nothing playing, " + std::to_string(seconds) + " s", oursMs / seconds,
                    "ms/s", bench::Reference{bench::Against::Peer, peerMs / seconds});
    std::fprintf(stderr,
                 "window idle over %d s: player %.1f ms of CPU, bare Qt window with a 100 ms timer %.1f ms\n",
                 seconds, oursMs, peerMs);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv(kOwnServer)) againOnOwnServer(argv);
    return bench::runMain(argc, argv, "bench_window_idle PLAYER TIMER_WINDOW SECONDS", 3, 3, run);
}
