// Start-up to the window shown: the player against a bare Qt 6 window, run
// in turns on an X server of the benchmark's own (Xvfb, no window manager),
// from the program's start to the mapping of its first top-level window.
// Twice: with no list, and with a list of MIDI paths on the command line,
// whose SoundFont load runs in the background and must not delay the window.
//
// bench_startup PLAYER BARE_WINDOW MIDI_FILE

#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/common/Stats.h"
#include "harness/TempFolder.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 21;
constexpr auto kGiveUp = std::chrono::seconds(20);

pid_t spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

void end(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// An X server of our own: Xvfb tells its display number through a pipe.
class Server {
public:
    Server()
    {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp"});
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
    }
    ~Server() { end(pid_); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_;
    std::string display_;
};

// Watches the root window for the mapping of a top-level window.
class MapWatch {
public:
    explicit MapWatch(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot connect to " + display);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatch() { xcb_disconnect(connection_); }

    // Seconds from `start` until `pid` maps a top-level window.
    double awaitMap(pid_t pid, Clock::time_point start)
    {
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (Clock::now() - start < kGiveUp) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                std::free(event);
                if (mapped) return std::chrono::duration<double>(Clock::now() - start).count();
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                throw std::runtime_error("the program ended before its window showed");
            poll(&fd, 1, 100);
        }
        throw std::runtime_error("no window within 20 s");
    }

private:
    xcb_connection_t* connection_;
};

double timeToWindow(MapWatch& watch, const std::vector<std::string>& argv)
{
    const auto start = Clock::now();
    const pid_t pid = spawn(argv);
    const double seconds = watch.awaitMap(pid, start);
    end(pid);
    return seconds;
}

// A list file naming `midi` in all 50 slots.
std::string writeMidiList(const std::filesystem::path& folder, const std::string& midi)
{
    const std::string path = (folder / "midi.mlf").string();
    std::ofstream list(path, std::ios::binary);
    for (int slot = 1; slot <= 50; ++slot) list << "song " << slot << "\r\n" << midi << "\r\n";
    return path;
}

void compare(MapWatch& watch, const std::string& figure, const std::vector<std::string>& ours,
             const std::vector<std::string>& bare)
{
    std::vector<double> oursTimes, bareTimes;
    for (int run = 0; run < kRuns; ++run) {
        bareTimes.push_back(timeToWindow(watch, bare));
        oursTimes.push_back(timeToWindow(watch, ours));
    }
    const bench::Summary o = bench::summarize(oursTimes);
    const bench::Summary b = bench::summarize(bareTimes);
    bench::printRow(figure, o.median * 1000, "ms", bench::Reference{bench::Against::Peer, b.median * 1000});
    std::fprintf(stderr,
                 "%s (%d runs each, ms): ours min %.1f median %.1f max %.1f; bare Qt window min %.1f median "
                 "%.1f max %.1f\n",
                 figure.c_str(), kRuns, o.min * 1000, o.median * 1000, o.max * 1000, b.min * 1000,
                 b.median * 1000, b.max * 1000);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(
        argc, argv, "bench_startup PLAYER BARE_WINDOW MIDI_FILE", 3, 3, [](const bench::Args& args) {
            // Settings of the runs' own, so that no saved window state or list
            // changes what is measured.
            const harness::TempFolder home;
            setenv("XDG_CONFIG_HOME", home.path("").c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const Server server;
            MapWatch watch(server.display());
            compare(watch, "start-up to window shown, no list", {args[0]}, {args[1]});
            const std::string list =
                writeMidiList(home.path(""), std::filesystem::absolute(args[2]).string());
            compare(watch, "start-up to window shown, MIDI list", {args[0], list}, {args[1]});
        });
}
