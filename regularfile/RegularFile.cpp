/*
 * Opens a path only if stat finds a regular file there and fstat confirms that the same one was
 * opened, then reads it through wrappers that retry interrupted calls. Failures leave as Error,
 * with an errno only when a system call failed. The descriptor goes to the caller as a UniqueFd,
 * while the reading functions take a plain one and leave it open.
 */
#include "regularfile/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regularfile {
namespace {

// How often a path that names another file after the open is looked at again.
constexpr int kAttempts = 3;

const char* describe(Refusal refusal)
{
    switch (refusal) {
    case Refusal::SystemError: return "a system call failed";
    case Refusal::Folder: return "the path names a folder";
    case Refusal::NotRegular: return "the path names no regular file";
    case Refusal::Changed: return "the path named another file each time it was opened";
    case Refusal::TooLarge: return "the file is larger than allowed";
    }
    return "";
}

// Reads errno as it stands, so no other call may come between the failed one and this.
[[noreturn]] void failWithErrno() { throw Error(Refusal::SystemError, errno); }

struct stat statOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) failWithErrno();
    if (S_ISDIR(info.st_mode)) throw Error(Refusal::Folder);
    if (!S_ISREG(info.st_mode)) throw Error(Refusal::NotRegular);
    return info;
}

UniqueFd openRetried(const std::string& path)
{
    for (;;) {
        // The path may have become a FIFO or a terminal since stat looked: O_NONBLOCK keeps the
        // open from waiting for a writer, and O_NOCTTY keeps a terminal from becoming the
        // controlling one.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) return UniqueFd(fd);
        if (errno != EINTR) failWithErrno();
    }
}

struct stat fstatOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) failWithErrno();
    return info;
}

}  // namespace

Error::Error(Refusal refusal, int systemError)
    : std::runtime_error(describe(refusal)),
      refusal_(refusal),
      systemError_(systemError)
{
}

UniqueFd openForReading(const std::string& path, std::uint64_t sizeLimit)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const struct stat looked = statOf(path);
        UniqueFd file = openRetried(path);
        const struct stat opened = fstatOf(file.get());
        // A match also proves the opened file regular, since statOf checked the type of that same
        // inode. A mismatch starts over with a new stat.
        if (opened.st_dev != looked.st_dev || opened.st_ino != looked.st_ino) continue;
        if (static_cast<std::uint64_t>(opened.st_size) > sizeLimit) throw Error(Refusal::TooLarge);
        return file;
    }
    throw Error(Refusal::Changed);
}

std::size_t readSome(int fd, void* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        // A short count is passed on as it is, so a caller that wants more has to loop until it
        // gets 0.
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) failWithErrno();
    }
}

std::size_t readAt(int fd, void* buffer, std::size_t size, std::uint64_t offset)
{
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) failWithErrno();
    }
}

std::uint64_t sizeOf(int fd) { return static_cast<std::uint64_t>(fstatOf(fd).st_size); }

std::size_t grownSize(std::size_t done, std::uint64_t sizeLimit)
{
    constexpr std::uint64_t kSmallestStep = 64 * 1024;
    // With 1,000,000 bytes done and a limit of 1,200,000, half would be 500,000 but only 200,000
    // remain, giving 1,200,000. Once that is full the step is 0 and is raised to 1, and the extra
    // byte lets readWhole notice a file over the limit. If done were past the limit, the
    // subtraction would wrap.
    const std::uint64_t step = std::min(std::max<std::uint64_t>(done / 2, kSmallestStep), sizeLimit - done);
    return done + static_cast<std::size_t>(std::max<std::uint64_t>(step, 1));
}

}  // namespace regularfile
