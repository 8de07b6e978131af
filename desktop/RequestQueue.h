#pragma once
// What the desktop asks of the window from outside the program: files handed
// over by a later launch (org.freedesktop.Application Open and Activate) and
// MPRIS OpenUri and Quit. Each request is taken at once, so that its caller
// is answered while a box is still open, and they are carried out one at a
// time, in the order they came, as soon as the window is free (no box or
// dialog of the program open, no handler running). Nothing taken is dropped
// while the program runs. A request taken while a box is open raises the
// window at once, so that the user sees the box it waits for.
// Everything runs on the UI thread.

#include "desktop/PlatformData.h"
#include "ui/Gestures.h"

#include <QObject>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui {
class TForm1;
}

namespace desktop {

class RequestQueue : public QObject {
public:
    explicit RequestQueue(ui::TForm1& form);

    // The files opened as files handed over (ui::Gestures::openFiles), then
    // the window raised, with the caller's activation token when it gave
    // one; with no files, only raised.
    void openFiles(std::vector<std::string> files, PlatformData data = {});
    // The window's close box, with its close check.
    void quit();

    // The close check runs or has let the window close: the program is
    // ending and takes no request, so that a later launch starts its own.
    bool ending() const { return gestures_.ending(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add(std::function<void()> request, const PlatformData& launch);
    // Posted: runs the waiting requests while the window is free.
    void runLater();
    void runWaiting();

    ui::Gestures gestures_;
    std::deque<std::function<void()>> waiting_;
    bool running_ = false;  // a request is being carried out
};

}  // namespace desktop
