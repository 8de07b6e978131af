#include "ui/controls/CellText.h"

namespace ui {
namespace {

// Code points to UTF-16 and back, lone surrogates (the escapes) kept as they
// are: QString's own conversions replace them.
QString toQString(std::u32string_view text)
{
    QString out;
    out.reserve(qsizetype(text.size()));
    for (const char32_t c : text) {
        if (QChar::requiresSurrogates(c)) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
    }
    return out;
}

std::u32string toCodePoints(const QString& text)
{
    std::u32string out;
    out.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QChar::surrogateToUcs4(unit, text[++i].unicode());
        } else {
            out += unit;
        }
    }
    return out;
}

}  // namespace

QString displayText(const std::string& bytes) { return CellEdit::shown(CellEdit(bytes).text()); }

CellEdit::CellEdit(const std::string& bytes)
{
    playlist::CellCharacters cell = playlist::decodeCell(bytes);
    text_ = toQString(cell.text);
    encoding_ = cell.encoding;
}

std::string CellEdit::bytes(const QString& edited) const
{
    return playlist::encodeCell(toCodePoints(edited), encoding_);
}

QString CellEdit::shown(const QString& edited)
{
    // A low surrogate after a high one is half of a character, no escape.
    QString out = edited;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const bool paired = i > 0 && out[i - 1].isHighSurrogate();
        if (!paired && playlist::isEscape(out[i].unicode())) out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

}  // namespace ui
