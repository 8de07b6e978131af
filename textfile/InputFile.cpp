// Reading a regular file without blocking on anything else.

#include "textfile/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

InputFile::InputFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer to appear.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw errnoError(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        const int err = errno;
        ::close(fd_);
        throw errnoError(err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw errnoError(EACCES);
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileSize) {
        ::close(fd_);
        throw tooLargeError();
    }
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw errnoError(errno);
        total_ += static_cast<std::size_t>(n);
        if (total_ > kMaxFileSize) throw tooLargeError();
        return static_cast<std::size_t>(n);
    }
}

std::string readWholeFile(const std::string& path) {
    InputFile file(path);
    std::string bytes;
    char buffer[64 * 1024];
    while (const std::size_t n = file.read(buffer, sizeof buffer)) bytes.append(buffer, n);
    return bytes;
}

}  // namespace textfile
