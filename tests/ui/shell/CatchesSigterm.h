#pragma once
// Whether a process has a handler for SIGTERM (its SigCgt mask): the player
// sets it up just before it shows its window and enters the event loop, so
// a test that starts the real program waits on this before it goes on.

#include <QtGlobal>

#include <csignal>
#include <fstream>
#include <string>

namespace ui::test {

inline bool catchesSigterm(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (SIGTERM - 1)) & 1;
    }
    return false;
}

}  // namespace ui::test
