#include "regularfile/UniqueFd.h"

#include <cerrno>
#include <unistd.h>

namespace regularfile {

void UniqueFd::reset(int fd) noexcept
{
    if (fd_ >= 0) {
        const int saved = errno;
        ::close(fd_);
        errno = saved;
    }
    fd_ = fd;
}

bool UniqueFd::close() noexcept
{
    // Linux releases the descriptor even when close is interrupted, so EINTR
    // is no failure and must not be retried.
    return ::close(release()) == 0 || errno == EINTR;
}

}  // namespace regularfile
