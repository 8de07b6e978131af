#include "TerminationSignal.h"

#include <pthread.h>

#include <csignal>
#include <cstdlib>

namespace {

sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onRequest) : onRequest_(std::move(onRequest))
{
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread(&TerminationSignal::watch, this);
}

TerminationSignal::~TerminationSignal()
{
    stopping_ = true;
    pthread_kill(watcher_.native_handle(), SIGTERM);  // taken by the watcher's own wait
    watcher_.join();
}

// The watcher's thread: waits for SIGTERM, sent to the process or, to stop
// the wait, to this thread.
void TerminationSignal::watch()
{
    pthread_setname_np(pthread_self(), "tonvale-sigterm");
    const sigset_t set = terminationSet();
    int signal = 0;
    while (sigwait(&set, &signal) == 0 && !stopping_) {
        if (!requested_.exchange(true)) onRequest_();
    }
}

void TerminationSignal::endAsTerminated()
{
    std::signal(SIGTERM, SIG_DFL);
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(SIGTERM);
    std::abort();  // not reached: SIGTERM's default action ends the process
}
