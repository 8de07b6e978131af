#include "app/CloseRequests.h"

#include "app/SessionSave.h"

#include <QApplication>
#include <QEvent>
#include <QSessionManager>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <utility>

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
    // The window's close events, its platform window's among them, and the
    // hiding of boxes.
    qApp->installEventFilter(this);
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

bool CloseRequests::boxOpen() { return QApplication::activeModalWidget() != nullptr; }

bool CloseRequests::requestClose()
{
    if (checking_) return false;
    if (boxOpen()) {
        requestWaiting_ = true;
        return false;
    }
    return window_.close() && !window_.isVisible();
}

bool CloseRequests::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's own handling would first try to close the windows, and so run the
    // close check under the box that is open, or in the middle of the
    // window's first showing.
    if (event->type() == QEvent::Quit && watched == qApp) {
        quitting_ = true;
        QCoreApplication::exit(0);
        return true;
    }
    if (event->type() == QEvent::Hide && requestWaiting_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        QMetaObject::invokeMethod(this, &CloseRequests::runWaitingRequest, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::Close) return false;
    if (watched == &window_) return deliverCloseCheck(event);
    // The platform window's close event comes first, from the close box or
    // from close(). Let through, it runs the check; refused, the window stays.
    if (watched != window_.windowHandle() || !(checking_ || boxOpen())) return false;
    if (!checking_) requestWaiting_ = true;
    event->ignore();
    return true;
}

bool CloseRequests::deliverCloseCheck(QEvent* event)
{
    if (std::exchange(redelivering_, false)) return false;  // on to the window's close check
    if (checking_ || boxOpen()) {                           // a window with no platform window yet
        if (!checking_) requestWaiting_ = true;
        event->ignore();
        return true;
    }
    checking_ = true;
    requestWaiting_ = false;  // this check answers the requests that waited
    redelivering_ = true;
    QCoreApplication::sendEvent(&window_, event);
    checking_ = false;
    return true;  // delivered; the event says whether the check let the close go on
}

void CloseRequests::runWaitingRequest()
{
    if (!requestWaiting_ || checking_ || boxOpen()) return;
    requestWaiting_ = false;
    window_.close();
}

void CloseRequests::onTerminateSignal()
{
    char wakes[64];
    while (read(signalPipe[0], wakes, sizeof wakes) > 0) {}
    requestClose();
}

void CloseRequests::onCommitData(QSessionManager& manager)
{
    if (!sessionSaveEndsSession()) return;
    // The close check may show its notice and dialogs: asked for when it is to run now.
    const bool interacting = !checking_ && !boxOpen() && manager.allowsInteraction();
    if (!requestClose()) manager.cancel();
    if (interacting) manager.release();
}

}  // namespace app
