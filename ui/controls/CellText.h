#pragma once
// Cell bytes and the text shown and edited for them. Cells keep their bytes
// exactly; an edit changes only the characters typed or deleted
// (playlist/CellEncoding.h holds the rule over bytes).

#include "playlist/CellEncoding.h"

#include <QString>

#include <string>

namespace ui {

// The text shown for a cell's bytes: UTF-8 (the locale's code page, as Qt
// takes it on Linux) when they are valid there, else Shift-JIS (CP932),
// else a replacement character for each byte that reads as none.
QString displayText(const std::string& bytes);

// A cell as its editor holds it: the text decoded so that every byte is kept
// (a byte that reads as no character is a lone surrogate, shown as U+FFFD),
// and the bytes of the edited text in the encoding the cell was read in.
class CellEdit {
public:
    explicit CellEdit(const std::string& bytes = {});

    const QString& text() const { return text_; }
    // The bytes of `edited`: what was kept keeps its bytes, new characters go
    // in the cell's encoding where it has them, else in UTF-8.
    std::string bytes(const QString& edited) const;
    // `edited` as the grid shows it.
    static QString shown(const QString& edited);

private:
    QString text_;
    playlist::CellEncoding encoding_;
};

}  // namespace ui
