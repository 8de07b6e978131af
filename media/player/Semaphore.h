#pragma once
// A counting semaphore over POSIX sem_t. post() is a single atomic step with
// a futex wake-up at most (no lock, no allocation), so the audio callback may
// call it; the waits block in the kernel until posted, with no polling.
// (libstdc++ 12's std::counting_semaphore sleeps in steps in its timed wait.)

#include <semaphore.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace media {

class Semaphore {
public:
    Semaphore() { sem_init(&sem_, 0, 0); }
    ~Semaphore() { sem_destroy(&sem_); }
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void post() { sem_post(&sem_); }

    void wait()
    {
        while (sem_wait(&sem_) != 0 && errno == EINTR) {}
    }

    // False when `deadline` (on the steady clock, CLOCK_MONOTONIC) passed first.
    bool waitUntil(std::chrono::steady_clock::time_point deadline)
    {
        const auto ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
        const timespec at{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        for (;;) {
            if (sem_clockwait(&sem_, CLOCK_MONOTONIC, &at) == 0) return true;
            if (errno != EINTR) return false;
        }
    }

private:
    sem_t sem_;
};

}  // namespace media
