/*
 * Reads a process's peak from its status file and sorts its resident pages by kind from its smaps
 * file. Each sample is built apart and compared with the largest so far, so one that fails halfway
 * changes nothing. The breakdown kept comes from a single moment, while the peak may come from a
 * later one.
 */
#include "bench/common/ProcessMemory.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

constexpr double kKbPerMb = 1024;

// The kB value of `field` ("VmHWM:") in /proc/PID/status; -1 when absent.
double statusKb(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // stod skips the blanks after the field's name and stops before the unit: "VmHWM:  5120
        // kB" gives 5120.
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size()));
    }
    return -1;
}

bool isSharedLibrary(const std::string& path)
{
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // Searched anywhere in the name, since a version may follow: "libc.so.6" counts.
    return name.find(".so") != std::string::npos;
}

// Adds each mapping's Rss of /proc/PID/smaps to the part it belongs to.
bool addMappings(pid_t pid, MemoryBreakdown& into)
{
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    if (!smaps) return false;
    std::string path;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: range, permissions, offset, device, inode, path.
            std::string skip;
            fields >> skip >> skip >> skip >> skip;
            // An anonymous mapping has no path, and getline then leaves the string as it was;
            // without this the mapping would be counted under the previous one's path.
            path.clear();
            std::getline(fields >> std::ws, path);
        } else if (first == "Rss:") {
            double kb = 0;
            fields >> kb;
            const double mb = kb / kKbPerMb;
            if (path.empty() || path[0] == '[') {
                into.allocatedMb += mb;  // [heap], [stack], anonymous mappings
            } else if (isSharedLibrary(path)) {
                into.librariesMb += mb;
            } else {
                into.otherFilesMb += mb;
            }
        }
    }
    return true;
}

}  // namespace

bool MemoryWatch::sample(pid_t pid)
{
    MemoryBreakdown now;
    const double peakKb = statusKb(pid, "VmHWM:");
    if (peakKb < 0 || !addMappings(pid, now)) return false;
    now.peakMb = peakKb / kKbPerMb;
    now.residentMb = now.allocatedMb + now.librariesMb + now.otherFilesMb;
    if (!sampled_ || now.residentMb > largest_.residentMb) largest_ = now;
    // A smaller sample can still carry a higher peak: 40 MB resident with peak 50, then 30 with
    // peak 60, keeps the 40 MB breakdown and peak 60.
    largest_.peakMb = std::max(largest_.peakMb, now.peakMb);
    sampled_ = true;
    return true;
}

}  // namespace bench
