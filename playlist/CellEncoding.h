#pragma once
// How a cell's bytes read as characters, and how characters go back to bytes,
// so that an edit changes only the characters typed or deleted: decoding and
// encoding again gives the very same bytes, whatever they are.

#include <string>
#include <string_view>

namespace playlist {

// What a cell's characters are written in.
enum class CellEncoding {
    Utf8,      // the locale's code page on today's Linux
    ShiftJis,  // CP932, what a list written on a Japanese system holds
};

// A byte that reads as no character of the cell's encoding is held as the
// lone surrogate U+DC00 + byte (as Python's surrogateescape does): never a
// character of a decoded text, so it can only stand for its byte.
inline constexpr char32_t kEscapeFirst = 0xDC00;
inline constexpr char32_t kEscapeLast = 0xDCFF;
constexpr bool isEscape(char32_t c) { return c >= kEscapeFirst && c <= kEscapeLast; }

struct CellCharacters {
    std::u32string text;
    CellEncoding encoding = CellEncoding::Utf8;
};

// Valid UTF-8 is read as UTF-8 (a byte order mark kept as a character);
// else bytes that read whole as CP932 are read as CP932, a character whose
// bytes do not come back from CP932 (an NEC or IBM duplicate) kept as the
// escapes of its bytes; else UTF-8 with each byte of an invalid sequence as
// an escape.
CellCharacters decodeCell(std::string_view bytes);

// Escapes as their bytes, every other character in `encoding` where that
// has it, else in UTF-8. A surrogate that is no escape (no text holds one)
// is written as U+FFFD. encodeCell(decodeCell(b)) == b for any bytes b.
std::string encodeCell(std::u32string_view text, CellEncoding encoding);

}  // namespace playlist
