#pragma once
// The window system's named colours that the window uses.

#include <QColor>

namespace ui {

inline const QColor clLime{0x00, 0xFF, 0x00};
inline const QColor clAqua{0x00, 0xFF, 0xFF};
inline const QColor clYellow{0xFF, 0xFF, 0x00};
inline const QColor clRed{0xFF, 0x00, 0x00};
inline const QColor clMaroon{0x80, 0x00, 0x00};
inline const QColor clNavy{0x00, 0x00, 0x80};
inline const QColor clBlack{0x00, 0x00, 0x00};
inline const QColor clWhite{0xFF, 0xFF, 0xFF};

}  // namespace ui
