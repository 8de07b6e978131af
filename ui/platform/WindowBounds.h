#pragma once
// A window's bounds as the settings file and the first start know them: its
// outer bounds, frame and caption included, in screen coordinates. UI thread.
//
// On X11 the frame belongs to the window manager and is known only once the
// window is mapped and framed; it is taken as the manager announces it, not
// as Qt guesses it. Bounds set before that are applied with the frame
// counted as nothing, and applied again as soon as the frame is known (on
// X11 when the manager announces it, as a window framed where it stands is
// neither moved nor resized), so that the window's outer bounds are the ones
// asked for: a window whose bounds are saved and restored never grows or
// wanders by its frame.
//
// Every window is kept big enough for its caption and its buttons and no
// bigger than the desktop: a size beyond those limits is brought within
// them, and outerBounds then reads what was applied.

#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace ui {

// The least outer size a window is given: room for a caption with its
// buttons and the frame's edges.
inline constexpr QSize kMinimumOuterSize{136, 39};

QRect outerBounds(const QWidget& window);
// Sets the outer bounds, their size brought within the limits.
void setOuterBounds(QWidget& window, const QRect& bounds);

// Places the window so that its outer bounds, at its present size, are
// centred in `area`; again once its frame is known.
void centreOuterBounds(QWidget& window, const QRect& area);

// `size` within the limits: at least kMinimumOuterSize, at most the size of
// the union of all screens' geometry (with no screen, QWIDGETSIZE_MAX).
QSize outerSizeWithinLimits(const QSize& size);

// Calls `changed` each time the window manager announces the window's frame
// (X11), for as long as the window lives: a new frame changes the outer
// bounds with no resize of the window itself, and the announcement may come
// before or after the resize that went with it (a window maximised).
// Elsewhere the frame changes only with a move or resize, and nothing calls.
void whenFrameChanges(QWidget& window, std::function<void()> changed);

}  // namespace ui
