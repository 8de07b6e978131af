#pragma once
// The part of a long one-line text that a box can show. Laying out a text
// costs time in proportion to its whole length (a megabyte takes seconds),
// so controls lay out only a bounded start of it. UI thread only.

#include <QString>

class QFontMetrics;

namespace ui {

// The shortest start of `text`, ending at a character's end, that is wider
// than `width` pixels when drawn with `metrics` and `flags` (Qt::TextFlag),
// so that a box of that width drawing it from its left edge looks as with
// the whole text; the whole text when it is not wider. Measures starts of
// growing length, never more than a bounded number of characters: a text
// whose first 64 Ki characters are still narrower (zero-width characters)
// gives those.
QString visiblePrefix(const QString& text, const QFontMetrics& metrics, int width, int flags = 0);

}  // namespace ui
