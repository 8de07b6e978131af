#pragma once
// What a command cost when run to its end as a child process: user + system
// CPU from the kernel's accounting of the child (wait4), so that whole
// processes are compared, every thread included; peak resident memory from
// the child's own /proc while it runs (ProcessMemory.h says why not wait4's).

#include "bench/common/ProcessMemory.h"

#include <string>
#include <vector>

namespace bench {

struct ChildUsage {
    double cpuSeconds = 0;   // user + system
    double peakMb = 0;       // peak resident set (VmHWM)
    long wakeUps = 0;        // voluntary context switches: how often its threads slept and were woken
    MemoryBreakdown memory;  // the largest sample of its resident memory
};

// Runs `command` (looked up in PATH) with standard output discarded and
// `environment` ("NAME=value") added to ours. Raises when it cannot be run
// or does not exit with status 0.
ChildUsage runChild(const std::vector<std::string>& command,
                    const std::vector<std::string>& environment = {});

}  // namespace bench
