#include "ui/WindowBounds.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

// How long after the window is first shown a frame may still arrive; with
// no window manager none ever does.
constexpr int kFrameWaitMs = 2000;
const char* const kWatchName = "tonvale-frame-watch";

QMargins frameOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void apply(QWidget& window, const QRect& bounds, const QMargins& frame)
{
    window.move(bounds.topLeft());  // a window's position is its frame's
    window.resize(bounds.width() - frame.left() - frame.right(),
                  bounds.height() - frame.top() - frame.bottom());
}

// Applies the bounds again when the window's frame changes, until the frame
// is known (or cannot come any more); then it goes.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, const QRect& bounds) : QObject(&window), window_(window), bounds_(bounds)
    {
        setObjectName(QString::fromLatin1(kWatchName));
        window.installEventFilter(this);
        if (window.isVisible()) startDeadline();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show: startDeadline(); [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: check(); break;
        default: break;
        }
        return false;
    }

private:
    void check()
    {
        const QMargins frame = frameOf(window_);
        if (frame.isNull()) return;
        apply(window_, bounds_, frame);
        deleteLater();
    }
    void startDeadline()
    {
        QTimer::singleShot(kFrameWaitMs, this, [this] { deleteLater(); });
    }

    QWidget& window_;
    QRect bounds_;
};

}  // namespace

QRect outerBounds(const QWidget& window) { return window.frameGeometry(); }

void setOuterBounds(QWidget& window, const QRect& bounds)
{
    const QString watchName = QString::fromLatin1(kWatchName);
    for (QObject* watch : window.findChildren<QObject*>(watchName, Qt::FindDirectChildrenOnly)) delete watch;
    const QMargins frame = frameOf(window);
    apply(window, bounds, frame);
    if (frame.isNull()) new FrameWatch(window, bounds);
}

}  // namespace ui
