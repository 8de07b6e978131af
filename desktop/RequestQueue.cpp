#include "desktop/RequestQueue.h"

#include "ui/form/Player1.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace desktop {
namespace {

ui::LaunchActivation activationOf(const PlatformData& data)
{
    return {data.activationToken, data.desktopStartupId};
}

}  // namespace

RequestQueue::RequestQueue(ui::TForm1& form) : gestures_(form)
{
    // A box closes inside the handler that opened it: the window is free once
    // that handler's event has ended. A box opened outside any handler is
    // seen closing.
    connect(&form, &ui::TForm1::eventEnded, this, [this] {
        if (!waiting_.empty()) runLater();
    });
    qApp->installEventFilter(this);
}

void RequestQueue::openFiles(std::vector<std::string> files, PlatformData data)
{
    const ui::LaunchActivation launch = activationOf(data);
    add(
        [this, files = std::move(files), launch] {
            if (!files.empty()) gestures_.openFiles(files);
            gestures_.raise(launch);
        },
        data);
}

void RequestQueue::quit()
{
    add([this] { gestures_.close(); }, {});
}

// Raised with the launch's token at once, so that the box is seen and the
// launch's startup notification ends while the request waits.
void RequestQueue::add(std::function<void()> request, const PlatformData& launch)
{
    waiting_.push_back(std::move(request));
    if (!gestures_.free()) gestures_.raise(activationOf(launch));
    runLater();
}

bool RequestQueue::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && !waiting_.empty() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        runLater();
    return false;
}

void RequestQueue::runLater()
{
    QMetaObject::invokeMethod(this, &RequestQueue::runWaiting, Qt::QueuedConnection);
}

// A request may open a box of its own (a notice, the save dialog, an error
// box): the next one waits for it, and runs once the event that opened it
// has ended.
void RequestQueue::runWaiting()
{
    if (running_) return;
    running_ = true;
    while (!waiting_.empty() && gestures_.free() && !gestures_.ending()) {
        const std::function<void()> request = std::move(waiting_.front());
        waiting_.pop_front();
        request();
    }
    running_ = false;
}

}  // namespace desktop
