/*
 * Spawns a command, samples its memory until it ends, then reaps it and combines the samples with
 * the kernel's accounting. The end is first noticed without reaping, because the CPU times and the
 * exit status are collected by the later wait4. Failures to start, to wait or to exit with status
 * 0 are raised as exceptions.
 */
#include "bench/common/ChildUsage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bench {
namespace {

constexpr auto kMemorySampleEvery = std::chrono::milliseconds(100);

// The pointers lead into `strings`, which must stay alive and unchanged while they are used; the
// closing null ends the array as exec expects.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Ours with `added` put first, so that it overrides what we have.
std::vector<std::string> environmentWith(const std::vector<std::string>& added)
{
    std::vector<std::string> all = added;
    for (char** e = environ; *e; ++e) all.emplace_back(*e);
    return all;
}

}  // namespace

ChildUsage runChild(const std::vector<std::string>& command, const std::vector<std::string>& environment)
{
    std::vector<std::string> args = command;
    std::vector<std::string> env = environmentWith(environment);
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns its error number rather than setting errno. `command` must hold at
    // least the program's name.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot run " + command[0] + ": " + std::strerror(error));
    // Its memory is read while it runs; once it has ended it is reaped.
    MemoryWatch memory;
    for (;;) {
        siginfo_t ended{};
        // WNOWAIT leaves an ended child to be reaped by wait4, so its pid cannot pass to another
        // process while it is sampled. With WNOHANG a child still running gives success and leaves
        // si_pid at 0, hence the zeroed `ended`.
        if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0)
            throw std::runtime_error("cannot wait for " + command[0]);
        if (ended.si_pid == pid) break;
        memory.sample(pid);
        std::this_thread::sleep_for(kMemorySampleEvery);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " failed");
    }
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    // A child that ended before its first sample has only the kernel's figure.
    const double peakMb = memory.sampled() ? memory.largest().peakMb : double(usage.ru_maxrss) / 1024;
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), peakMb, usage.ru_nvcsw, memory.largest()};
}

}  // namespace bench
