#pragma once
// The frame that a window manager on X11 puts around a window, as it
// announces it in the window's _NET_FRAME_EXTENTS property. Qt learns the
// frame only from the next configure event and may keep a guess made while
// the frame was still being built; the property is the manager's own word.
// UI thread.

#include <QMargins>

#include <optional>

class QByteArray;
class QWindow;

namespace ui::x11 {

// True when the program runs on X11 under a window manager that announces
// the frames it puts around windows.
bool managerAnnouncesFrames();

// The frame extents of the window's native window in logical pixels (the
// manager's screen pixels divided by the window's device pixel ratio): none
// when the program does not run on X11 or the window has no native window
// yet; no margins while the manager has not framed it.
std::optional<QMargins> frameExtents(const QWindow& window);

// True when a native event (as a QAbstractNativeEventFilter gets it) says
// that the window's frame extents were set or changed.
bool announcesFrameExtents(const QByteArray& eventType, void* message, const QWindow& window);

}  // namespace ui::x11
