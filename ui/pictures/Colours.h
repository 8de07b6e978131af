#pragma once
// The one table of colours that the window and its pictures are drawn in: the
// window system's named colours of the classic 16-colour palette, by the
// names the window's description gives them, and two darker shades for the
// edges of two button pictures. A QRgb converts to a QColor where a widget
// wants one.

#include <QRgb>

namespace pictures::colours {

inline constexpr QRgb clBlack = 0xff000000;
inline constexpr QRgb clMaroon = 0xff800000;
inline constexpr QRgb clGreen = 0xff008000;
inline constexpr QRgb clOlive = 0xff808000;
inline constexpr QRgb clNavy = 0xff000080;
inline constexpr QRgb clTeal = 0xff008080;
inline constexpr QRgb clGray = 0xff808080;
inline constexpr QRgb clSilver = 0xffc0c0c0;
inline constexpr QRgb clRed = 0xffff0000;
inline constexpr QRgb clLime = 0xff00ff00;
inline constexpr QRgb clYellow = 0xffffff00;
inline constexpr QRgb clBlue = 0xff0000ff;
inline constexpr QRgb clAqua = 0xff00ffff;
inline constexpr QRgb clWhite = 0xffffffff;

// Half of green and half of olive.
inline constexpr QRgb kDarkGreen = 0xff004000;
inline constexpr QRgb kDarkOlive = 0xff404000;

}  // namespace pictures::colours
