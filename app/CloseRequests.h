#pragma once
// Every request to end the program goes through here before it reaches the
// window's close check: the window manager's close box, the pop-up item
// `exit` (both close the window), SIGTERM, MPRIS Quit, and the session
// manager's question at log-off or shut-down (Qt's commit-data request,
// where the session has a manager). The check runs for one request at a
// time, never under a box:
//
// - while a close check runs (its notice, save dialog or error box open), a
//   close request does nothing;
// - while another box or dialog of the program is open (an error box, the
//   start-up error box, a file dialog), the request waits: once no box is
//   open any more, the close check runs, once for all requests that waited.
//
// The close box on X11 is the exception: the window manager's close
// (WM_DELETE_WINDOW) of a window that a box or dialog blocks is dropped by
// Qt before any filter sees it, as desktop programs drop it; the user closes
// the box first. (Qt's Wayland platform makes the compositor's close a
// close() of the window, which waits as `exit` does.) A close box pressed
// while nothing is open runs the check at once.
//
// Qt itself keeps only a close() made inside a close() from starting again: a
// close() during a check would destroy the window at once, which is why the
// window's close events are filtered here.
//
// A session save that ends no session (an XSMP checkpoint) asks nothing and
// closes nothing. When the session manager then tells the program to end
// (XSMP Die, which Qt turns into a quit of the application), it ends at once
// as after a close, whatever box is open: every event loop stops, the boxes
// return as cancelled, and the program exits once they have unwound.
//
// SIGTERM may arrive on any thread; its handler only writes a byte to a pipe,
// and the close request runs on the UI thread when the event loop reads it.
// Everything else runs on the UI thread.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

class QSessionManager;
class QWidget;

namespace app {

class CloseRequests : public QObject {
public:
    // Installs the SIGTERM handler and watches the window's close events;
    // one instance at a time. UI thread.
    explicit CloseRequests(QWidget& window);
    // SIGTERM's default action again.
    ~CloseRequests() override;

    // A request from outside the window (SIGTERM): runs the close check now,
    // or waits for the open box to close, or does nothing while a check
    // runs. True when the window has closed.
    bool requestClose();

    // The application has been told to quit (the session manager's Die, or
    // the last window closed): every event loop is stopping, and one started
    // now returns at once. main() then ends instead of starting its own.
    bool quitting() const { return quitting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTerminateSignal();
    // The session manager's question whether the program may end: yes when
    // the close check ran now and the window has closed. Qt sends the answer
    // as soon as this returns, and a question that comes while a box is open
    // comes from inside that box's event loop, so it cannot wait for the box:
    // it is answered cancel, and the close check still goes on (a running
    // one) or runs once the box is closed (another box). A checkpoint is
    // answered yes at once.
    void onCommitData(QSessionManager& manager);
    // The waiting request's close check, posted when a box closes.
    void runWaitingRequest();
    // A box or dialog of the program is open: the window takes no input.
    static bool boxOpen();
    // Runs the window's close check as the delivery of its close event.
    bool deliverCloseCheck(QEvent* event);

    QWidget& window_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
    bool checking_ = false;        // the window's close check is running
    bool redelivering_ = false;    // its close event is on its way to the window
    bool requestWaiting_ = false;  // a request came while a box was open
    bool quitting_ = false;        // see quitting()
};

}  // namespace app
