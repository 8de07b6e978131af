#pragma once
// The colours the pictures are drawn in: those of the classic 16-colour
// palette that they use, and two darker shades.

#include <QRgb>

namespace pictures::colours {

inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kMaroon = 0xff800000;
inline constexpr QRgb kGreen = 0xff008000;
inline constexpr QRgb kOlive = 0xff808000;
inline constexpr QRgb kNavy = 0xff000080;
inline constexpr QRgb kTeal = 0xff008080;
inline constexpr QRgb kGrey = 0xff808080;
inline constexpr QRgb kSilver = 0xffc0c0c0;
inline constexpr QRgb kRed = 0xffff0000;
inline constexpr QRgb kLime = 0xff00ff00;
inline constexpr QRgb kYellow = 0xffffff00;
inline constexpr QRgb kBlue = 0xff0000ff;
inline constexpr QRgb kWhite = 0xffffffff;

// Shades darker than the palette's own, for the edges of two button
// pictures: half of green and half of olive.
inline constexpr QRgb kDarkGreen = 0xff004000;
inline constexpr QRgb kDarkOlive = 0xff404000;

}  // namespace pictures::colours
