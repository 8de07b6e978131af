// The window's outer bounds on a real X server, with a window manager that
// frames it (openbox) and without one: the bounds asked for are the bounds
// it gets, frame included, and bounds read and restored stay the same; the
// grid follows a frame that changes after the resize, and the notice box is
// centred with its frame. TONVALE_EXPECT_FRAME=1 says that a window manager
// runs. On a scaled screen (QT_SCALE_FACTOR) the same bounds hold in logical
// pixels, while the manager's frame is in the screen's.

#include "ui/platform/WindowBounds.h"
#include "AwaitFrame.h"
#include "FormFixture.h"
#include "ui/platform/QtDialogs.h"
#include "ui/platform/X11Atom.h"
#include "ui/platform/X11FrameExtents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdint>

using ui::test::awaitFrame;
using ui::test::FormFixture;
using ui::test::frameExpected;

namespace {

// Announces a frame for the window as a window manager does, in its
// _NET_FRAME_EXTENTS property (left, right, top, bottom), in the screen's
// pixels: `frame` is in logical ones.
void announceFrame(const QWidget& window, const QMargins& logicalFrame)
{
    const QMargins frame = logicalFrame * int(window.devicePixelRatio());
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_atom_t atom = ui::x11::atomNamed(c, "_NET_FRAME_EXTENTS");
    const std::uint32_t extents[] = {std::uint32_t(frame.left()), std::uint32_t(frame.right()),
                                     std::uint32_t(frame.top()), std::uint32_t(frame.bottom())};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom, XCB_ATOM_CARDINAL, 32,
                        4, extents);
    xcb_flush(c);
}

QMargins announcedFrame(const QWidget& window) { return *ui::x11::frameExtents(*window.windowHandle()); }

// Where the resize rule puts the grid's top in the client area: 124 below
// the window's outer top.
int gridTopFor(const QMargins& frame) { return 124 - frame.top() - frame.bottom(); }

}  // namespace

class WindowBoundsTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartBoundsIncludeTheFrame();
    void restoredBoundsNeitherGrowNorWander();
    void boundsSetOnAShownWindow();
    void gridFollowsAFrameAnnouncedAfterTheResize();
    void gridFollowsTheFrameOfAMaximisedWindow();
    void noticeBoxIsCentredWithItsFrame();
};

void WindowBoundsTest::firstStartBoundsIncludeTheFrame()
{
    FormFixture f;
    awaitFrame(f.form());
    QTRY_COMPARE(ui::outerBounds(f.form()), QRect(194, 136, 503, 95));
    QCOMPARE(f.form().Title->height(), 0);
}

void WindowBoundsTest::restoredBoundsNeitherGrowNorWander()
{
    QRect saved(220, 150, 603, 300);
    for (int run = 0; run < 3; ++run) {
        QWidget window;
        ui::setOuterBounds(window, saved);
        window.show();
        awaitFrame(window);
        QTRY_COMPARE(ui::outerBounds(window), saved);
        saved = ui::outerBounds(window);
    }
}

void WindowBoundsTest::boundsSetOnAShownWindow()
{
    QWidget window;
    ui::setOuterBounds(window, QRect(100, 100, 400, 200));
    window.show();
    awaitFrame(window);
    ui::setOuterBounds(window, QRect(300, 250, 500, 320));
    QTRY_COMPARE(ui::outerBounds(window), QRect(300, 250, 500, 320));
}

// Each frame comes with no resize: the first ends any placing still waiting
// for a frame, the second reaches the window only as a frame change.
void WindowBoundsTest::gridFollowsAFrameAnnouncedAfterTheResize()
{
    FormFixture f;
    awaitFrame(f.form());
    ui::setOuterBounds(f.form(), QRect(100, 100, 503, 300));
    QTRY_COMPARE(ui::outerBounds(f.form()), QRect(100, 100, 503, 300));
    for (const QMargins& frame : {QMargins(2, 30, 2, 6), QMargins(4, 21, 4, 4)}) {
        announceFrame(f.form(), frame);
        QTRY_COMPARE(f.form().Title->y(), gridTopFor(frame));
    }
}

// A window manager that announces the maximised window's frame before or
// after its resize: the grid ends where the rule says for the frame it has.
void WindowBoundsTest::gridFollowsTheFrameOfAMaximisedWindow()
{
    if (!frameExpected()) QSKIP("without a window manager nothing maximises the window");
    FormFixture f;
    awaitFrame(f.form());
    const QMargins ordinary = announcedFrame(f.form());
    f.form().showMaximized();
    QTRY_VERIFY(f.form().isMaximized() && f.form().width() > 1000 && announcedFrame(f.form()) != ordinary);
    QTRY_COMPARE(f.form().Title->y(), gridTopFor(announcedFrame(f.form())));
}

void WindowBoundsTest::noticeBoxIsCentredWithItsFrame()
{
    const auto box = ui::buildInformationBox("リスト内容が変更されているので、データのセーブを行います。");
    box->show();
    awaitFrame(*box);
    QTRY_COMPARE(ui::outerBounds(*box).center(),
                 QGuiApplication::primaryScreen()->availableGeometry().center());
}

QTEST_MAIN(WindowBoundsTest)
#include "WindowBoundsTest.moc"
