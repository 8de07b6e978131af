#include "app/CloseRequests.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace app {
namespace {

// The self-pipe: the handler writes to [1], the event loop reads [0].
int signalPipe[2] = {-1, -1};

// Any thread, in a signal handler: only async-signal-safe calls. A full pipe
// already holds a wake-up, so a failed write loses nothing.
extern "C" void onTerminate(int)
{
    const int savedErrno = errno;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &wake, 1);
    errno = savedErrno;
}

}  // namespace

CloseRequests::CloseRequests(QWidget& window) : window_(window)
{
    if (signalPipe[0] != -1) throw std::logic_error("SIGTERM is already turned into close requests");
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(signalNotifier_.get(), &QSocketNotifier::activated, this, &CloseRequests::onTerminateSignal);

    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);

    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &CloseRequests::onCommitData,
            Qt::DirectConnection);
}

CloseRequests::~CloseRequests()
{
    std::signal(SIGTERM, SIG_DFL);
    signalNotifier_.reset();
    for (int& end : signalPipe) {
        close(end);
        end = -1;
    }
}

bool CloseRequests::requestClose()
{
    // Qt runs one close at a time: while a close event is being handled,
    // close() starts nothing and the window stays visible.
    return window_.close() && !window_.isVisible();
}

void CloseRequests::onTerminateSignal()
{
    char wakes[64];
    while (read(signalPipe[0], wakes, sizeof wakes) > 0) {}
    requestClose();
}

void CloseRequests::onCommitData(QSessionManager& manager)
{
    const bool interacting = manager.allowsInteraction();  // the close check may show its notice and dialogs
    if (!requestClose()) manager.cancel();
    if (interacting) manager.release();
}

}  // namespace app
