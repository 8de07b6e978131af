#pragma once
// Opening and reading a regular file without ever blocking, for every reader
// of outside files (media files, the list and settings files). A path that
// names anything but a regular file (a folder, FIFO, device or socket) is
// refused by stat before it is opened, because opening a FIFO can wait for a
// writer for ever and opening a device can have side effects. Each caller
// turns an Error into its own words.

#include "regularfile/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace regularfile {

inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

// Why a file was not opened or read.
enum class Refusal {
    SystemError,  // a call failed: systemError() holds its errno
    Folder,       // the path names a folder
    NotRegular,   // a FIFO, device or socket: never opened
    Changed,      // the path kept naming another file by the time it was opened
    TooLarge,     // more bytes than the caller's size limit
};

class Error : public std::runtime_error {
public:
    explicit Error(Refusal refusal, int systemError = 0);
    Refusal refusal() const noexcept { return refusal_; }
    int systemError() const noexcept { return systemError_; }  // 0 unless SystemError

private:
    Refusal refusal_;
    int systemError_;
};

// Opens `path` for reading: refuses what stat says is no regular file, opens
// it with O_NONBLOCK | O_CLOEXEC | O_NOCTTY (EINTR retried), and checks by
// fstat that the file opened is the one looked at (same device and inode).
// A path replaced in between (another program's safe save) is looked at
// again a few times before Changed is given. A file of more than `sizeLimit`
// bytes is refused with TooLarge before a byte is read.
UniqueFd openForReading(const std::string& path, std::uint64_t sizeLimit = kNoSizeLimit);

// Up to `size` bytes from the descriptor's offset, EINTR retried; 0 at the end.
std::size_t readSome(int fd, void* buffer, std::size_t size);

// Up to `size` bytes from `offset`, not moving the descriptor's offset.
std::size_t readAt(int fd, void* buffer, std::size_t size, std::uint64_t offset);

// The size fstat gives.
std::uint64_t sizeOf(int fd);

// The buffer size to grow to once `done` bytes filled it: by half, never
// more than one byte past `sizeLimit` (which `done` has not passed).
std::size_t grownSize(std::size_t done, std::uint64_t sizeLimit);

// The whole file from its start, into `Bytes` (std::string or
// std::vector<uint8_t>), whatever its offset. TooLarge once more than
// `sizeLimit` bytes are found, also in a file that grows while it is read.
template <class Bytes>
Bytes readWhole(int fd, std::uint64_t sizeLimit)
{
    const std::uint64_t expected = sizeOf(fd);
    if (expected > sizeLimit) throw Error(Refusal::TooLarge);
    // One byte more than expected, so that the end is seen without a second read.
    Bytes bytes(static_cast<std::size_t>(expected) + 1, 0);
    std::size_t done = 0;
    while (const std::size_t n = readAt(fd, bytes.data() + done, bytes.size() - done, done)) {
        done += n;
        if (done > sizeLimit) throw Error(Refusal::TooLarge);
        if (done == bytes.size()) bytes.resize(grownSize(done, sizeLimit));
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace regularfile
