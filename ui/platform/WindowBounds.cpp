#include "ui/platform/WindowBounds.h"

#include "ui/platform/X11FrameExtents.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace ui {
namespace {

// Without a window manager that announces frames, how long after the window
// is first shown a frame may still arrive; with no window manager none ever does.
constexpr int kFrameWaitMs = 2000;
const char* const kWatchName = "tonvale-frame-watch";

// On X11 the manager's announced frame, none until it has framed the window;
// elsewhere the frame as Qt knows it.
QMargins frameOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle()) {
        if (const std::optional<QMargins> extents = x11::frameExtents(*handle)) return *extents;
    }
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The outer bounds a window is to have, given its frame.
using BoundsForFrame = std::function<QRect(const QMargins& frame)>;

// Places the window's inside, so that its frame lies at the bounds. Setting
// the inside itself leaves nothing to Qt's own idea of the frame.
void apply(QWidget& window, const BoundsForFrame& boundsFor, const QMargins& frame)
{
    window.setGeometry(boundsFor(frame).marginsRemoved(frame));
}

// Applies the bounds again once the window's frame is known, and then goes.
// On X11 that is when the manager announces the frame (the window may be
// framed where it stands, with no move or resize for the program to see);
// elsewhere when a move, resize or state change shows a frame.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget& window, BoundsForFrame boundsFor)
        : QObject(&window),
          window_(window),
          boundsFor_(std::move(boundsFor))
    {
        setObjectName(QString::fromLatin1(kWatchName));
        window.installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
        if (window.isVisible()) startDeadline();
    }
    ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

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
    // UI thread: Qt hands native events to the filters as it dispatches them.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const QWindow* handle = window_.windowHandle();
        if (handle && x11::announcesFrameExtents(eventType, message, *handle)) settle();
        return false;
    }

private:
    void check()
    {
        if (!frameOf(window_).isNull()) settle();
    }
    void settle()
    {
        apply(window_, boundsFor_, frameOf(window_));
        deleteLater();
    }
    // A manager that announces frames announces each one, however long it
    // takes; other frames may never come. Which it is, a round trip to the
    // X server, is asked once the event loop runs, so that it does not delay
    // the window's first showing.
    void startDeadline()
    {
        QTimer::singleShot(0, this, [this] {
            if (!x11::managerAnnouncesFrames())
                QTimer::singleShot(kFrameWaitMs, this, [this] { deleteLater(); });
        });
    }

    QWidget& window_;
    BoundsForFrame boundsFor_;
};

// Calls its function at each announcement of the window's frame; goes with
// the window.
class FrameChangeWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameChangeWatch(QWidget& window, std::function<void()> changed)
        : QObject(&window),
          window_(window),
          changed_(std::move(changed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameChangeWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

protected:
    // UI thread, as FrameWatch's.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const QWindow* handle = window_.windowHandle();
        if (handle && x11::announcesFrameExtents(eventType, message, *handle)) changed_();
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> changed_;
};

// Places the window now, with the frame as far as it is known, and again
// once it is known; a placing asked for earlier is given up.
void place(QWidget& window, BoundsForFrame boundsFor)
{
    const QString watchName = QString::fromLatin1(kWatchName);
    for (QObject* watch : window.findChildren<QObject*>(watchName, Qt::FindDirectChildrenOnly)) delete watch;
    const QMargins frame = frameOf(window);
    apply(window, boundsFor, frame);
    if (frame.isNull()) new FrameWatch(window, std::move(boundsFor));
}

}  // namespace

QRect outerBounds(const QWidget& window) { return window.geometry().marginsAdded(frameOf(window)); }

void setOuterBounds(QWidget& window, const QRect& bounds)
{
    const QRect limited(bounds.topLeft(), outerSizeWithinLimits(bounds.size()));
    place(window, [limited](const QMargins&) { return limited; });
}

void centreOuterBounds(QWidget& window, const QRect& area)
{
    place(window, [&window, area](const QMargins& frame) {
        QRect outer(QPoint(), window.size().grownBy(frame));
        outer.moveCenter(area.center());
        return outer;
    });
}

QSize outerSizeWithinLimits(const QSize& size)
{
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
    const QSize largest = desktop.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : desktop.size();
    return size.expandedTo(kMinimumOuterSize).boundedTo(largest.expandedTo(kMinimumOuterSize));
}

void whenFrameChanges(QWidget& window, std::function<void()> changed)
{
    new FrameChangeWatch(window, std::move(changed));
}

}  // namespace ui
