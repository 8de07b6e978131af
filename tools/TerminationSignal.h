#pragma once
// SIGTERM taken as a request to end: `onRequest` is called on a thread of
// this object's own, where the program's other threads go on undisturbed, and
// once the program has ended its work cleanly, endAsTerminated() ends the
// process as SIGTERM ends it (its parent sees it killed by SIGTERM, a shell
// reports status 143).
//
// Made on the main thread before any other thread starts: SIGTERM is blocked
// in the calling thread, and threads started later inherit that.

#include <atomic>
#include <functional>
#include <thread>

class TerminationSignal {
public:
    explicit TerminationSignal(std::function<void()> onRequest);
    // Stops the watching thread; SIGTERM stays blocked.
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

    // Any thread: whether a SIGTERM came.
    bool requested() const { return requested_.load(); }

    // Ends the process by SIGTERM's own default action.
    [[noreturn]] static void endAsTerminated();

private:
    void watch();

    std::function<void()> onRequest_;
    std::atomic<bool> requested_{false};
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};
