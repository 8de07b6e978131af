#pragma once
// Cell bytes and the text shown for them. Cells keep their bytes exactly;
// only display decodes them.

#include <QString>

#include <string>

namespace ui {

// The text shown for a cell's bytes: decoded in the locale's code page
// (UTF-8, as Qt takes it on Linux) when they are valid there, else as
// Shift-JIS (CP932, what a list written on a Japanese system holds), else
// with replacement characters for the invalid bytes.
QString displayText(const std::string& bytes);

// The bytes of a text the user typed, in the locale's code page.
std::string typedBytes(const QString& text);

}  // namespace ui
