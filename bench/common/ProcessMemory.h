#pragma once
// The resident memory of a running process, read from /proc/PID: its own
// peak, and what it was made of when it was largest.
//
// The peak is VmHWM, the high-water mark of the process's own address space.
// The kernel's accounting of a child (wait4's ru_maxrss) is not used for it:
// a child started by posix_spawn or vfork runs in its parent's address space
// until it executes the command, and the kernel keeps that space's peak as
// the child's, so that ru_maxrss is at least the spawning process's own
// resident size (a Python script that measures /bin/true so reports 14 MB).

#include <sys/types.h>

namespace bench {

struct MemoryBreakdown {
    double peakMb = 0;        // VmHWM: the most ever resident
    double residentMb = 0;    // VmRSS at the largest sample, made of the three below
    double allocatedMb = 0;   // anonymous memory: the heap, thread stacks, the stream's ring
    double librariesMb = 0;   // pages of shared libraries (*.so*) mapped in
    double otherFilesMb = 0;  // pages of other mapped files (the executable, locale data)
};

// Samples a process while it runs, keeping the largest sample.
class MemoryWatch {
public:
    // False when the process has no memory to read (it has ended).
    bool sample(pid_t pid);
    bool sampled() const { return sampled_; }
    const MemoryBreakdown& largest() const { return largest_; }

private:
    MemoryBreakdown largest_;
    bool sampled_ = false;
};

}  // namespace bench
