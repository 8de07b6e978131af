#pragma once
// The pictures of the main window: the state strips of the Play, Stop and
// Pause speed buttons and the application icon, as pictures and as SVG.
//
// A strip holds 16 x 16 pictures side by side, one per button state in the
// order up, disabled, pressed, down (Stop has no down picture: its button
// shows the up picture then). Strips are opaque RGB32 images; the colour of
// a strip's lower-left pixel is its transparent colour, which the button face
// shows through wherever it occurs. Every pixel is set explicitly, with no
// anti-aliasing, so the pictures are the same on every machine.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRgb>

namespace pictures {

// Side of one picture of a strip, in pixels.
inline constexpr int kPictureSize = 16;

// A right-pointing triangle; four pictures on silver.
QImage playStrip();
// A square with a red and maroon checkerboard; three pictures on black.
QImage stopStrip();
// Two upright bars; four pictures on silver.
QImage pauseStrip();

// The colour of the strip's lower-left pixel.
QRgb transparentColour(const QImage& strip);

// The picture with every pixel of the transparent colour masked out, for
// painting over a button face. Needs a QGuiApplication.
QPixmap maskedPixmap(const QImage& picture, QRgb transparent);

// The strip cut into its pictures, left to right, each masked with the
// strip's transparent colour. Needs a QGuiApplication.
QList<QPixmap> statePixmaps(const QImage& strip);

// The sizes the icon comes in: the 64 picture is painted from the design,
// and so are its whole multiples, 128 and 256, each design unit then a
// square of picture pixels; the smaller ones are smooth reductions of it.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The sizes the window's icon carries: those up to the 64 picture, quick to
// make at start-up (painting the larger ones takes some milliseconds); the
// desktop takes the larger ones from the installed icon theme.
inline constexpr int kWindowIconSizes[] = {16, 32, 48, 64};

// The application icon at one of kIconSizes: a loudspeaker on a three-legged
// stand, its maroon face to the left with two teal sound waves before it, on
// a transparent background. ARGB32; the painted pictures use only the 16
// classic colours, each fully opaque, and fully transparent pixels.
QImage iconImage(int size);

// The same design as an SVG document of 64 x 64 units, for the scalable icon.
QByteArray iconSvg();

// The application icon with all of kWindowIconSizes. Needs a QGuiApplication.
QIcon applicationIcon();

}  // namespace pictures
