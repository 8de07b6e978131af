#pragma once
// Owns one file descriptor and closes it when it goes, so that no error path
// has to remember to.

#include <utility>

namespace regularfile {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) noexcept : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~UniqueFd() { reset(); }

    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

    // Hands the descriptor on; this one then owns nothing.
    int release() noexcept { return std::exchange(fd_, -1); }

    // Closes the descriptor held, ignoring its error, and takes `fd` instead.
    // errno is left as it was.
    void reset(int fd = -1) noexcept;

    // Closes the descriptor now. False, with errno set, when the close reports
    // an error (a write's last failure can show there); the descriptor is gone
    // either way.
    bool close() noexcept;

private:
    int fd_ = -1;
};

}  // namespace regularfile
