// Naming, making and clearing away the safe save's temporary files.

#include "textfile/TemporaryFile.h"

#include "textfile/TextFile.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <signal.h>
#include <string_view>
#include <unistd.h>

namespace textfile {
namespace {

constexpr std::string_view kPrefix = ".tonvale-save-";

// What of the target's name goes into the temporary file's: all of it, or as
// much as leaves room in a name of NAME_MAX bytes for the prefix and two
// numbers of up to ten digits each. Two targets whose long names share that
// much share their stale files too, which are garbage either way.
constexpr std::size_t kMaxTargetPart = NAME_MAX - kPrefix.size() - 2 * (1 + 10);

std::string namePrefix(const std::string& targetName)
{
    return std::string(kPrefix) + targetName.substr(0, kMaxTargetPart) + "-";
}

// The number of a run of decimal digits that is all of `text`.
std::optional<unsigned long> number(std::string_view text)
{
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The process of a temporary file's name, given what follows its target's
// part ("<pid>-<random>"); nothing for any other name.
std::optional<pid_t> savingProcess(std::string_view rest)
{
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || !number(rest.substr(dash + 1))) return std::nullopt;
    const auto pid = number(rest.substr(0, dash));
    if (!pid || *pid == 0 || *pid > static_cast<unsigned long>(INT_MAX)) return std::nullopt;
    return static_cast<pid_t>(*pid);
}

// EPERM: it runs, as another user.
bool runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

TemporaryFile::TemporaryFile(const std::string& folder, const std::string& targetName)
{
    const std::string stem = folder + namePrefix(targetName) + std::to_string(::getpid()) + "-";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = stem + std::to_string(random());
        file_.reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
        if (file_ || errno != EEXIST) break;
    }
    if (!file_) path_.clear();
}

TemporaryFile::~TemporaryFile()
{
    file_.reset();
    if (!path_.empty()) ::unlink(path_.c_str());
}

int TemporaryFile::renameOver(const std::string& target)
{
    if (!file_.close()) throw errnoError(errno);
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    path_.clear();
    return 0;
}

void removeStaleTemporaries(const std::string& folder, const std::string& targetName)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const std::string prefix = namePrefix(targetName);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        const auto pid = savingProcess(name.substr(prefix.size()));
        if (pid && !runs(*pid)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace textfile
