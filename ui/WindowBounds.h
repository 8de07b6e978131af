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

#include <QRect>

class QWidget;

namespace ui {

QRect outerBounds(const QWidget& window);
void setOuterBounds(QWidget& window, const QRect& bounds);

}  // namespace ui
