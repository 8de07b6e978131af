#pragma once
// The requests to end the program that come from outside the window, turned
// into close requests of the window, so that they run its close check like
// the close box does: SIGTERM, and the session manager's question at log-off
// or shut-down (Qt's commit-data request, where the session has a manager).
//
// SIGTERM may arrive on any thread; its handler only writes a byte to a pipe,
// and the close request runs on the UI thread when the event loop reads it.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

class QSessionManager;
class QWidget;

namespace app {

class CloseRequests : public QObject {
public:
    // Installs the SIGTERM handler; one instance at a time. UI thread.
    explicit CloseRequests(QWidget& window);
    // SIGTERM's default action again.
    ~CloseRequests() override;

    // Asks the window to close, which runs its close check. A request made
    // while a close check is under way (its notice, save dialog or error box
    // is open) starts no second one. True when the window is closed.
    bool requestClose();

private:
    void onTerminateSignal();
    // The answer is yes when the window has closed; otherwise the log-off is
    // cancelled, as the window stays open.
    void onCommitData(QSessionManager& manager);

    QWidget& window_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
};

}  // namespace app
