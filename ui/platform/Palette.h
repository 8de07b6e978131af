#pragma once
// The window's colours, the same on every desktop theme, dark ones included.

#include <QColor>
#include <QPalette>

namespace ui {

// The button-face colour: the window's background, the fixed cells of the
// grid and the face of every button. #F0F0F0 is the face colour of today's
// desktops; the silver of the classic ones (#C0C0C0) would make the window
// look dated. The pictures' transparent colour shows whichever face is used.
inline const QColor kButtonFace{0xF0, 0xF0, 0xF0};

// Qt's Fusion palette with the button-face colour for windows and buttons.
QPalette lightPalette();

}  // namespace ui
