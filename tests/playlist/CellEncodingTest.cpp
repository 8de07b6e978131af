// Any bytes decode into characters that encode back to the very same bytes.

#include "playlist/CellEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using playlist::CellEncoding;

std::string roundTrip(const std::string& bytes)
{
    const playlist::CellCharacters cell = playlist::decodeCell(bytes);
    return playlist::encodeCell(cell.text, cell.encoding);
}

// Every string of one or two bytes, each after a Shift-JIS character and
// before a UTF-8 one, so that every encoding's path is taken.
TEST(CellEncoding, EveryShortByteStringComesBack)
{
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            std::string bytes(1, char(first));
            if (second >= 0) bytes += char(second);
            for (const std::string& cell : {bytes, "\x95\x5c" + bytes, bytes + "\xc3\xa9"})
                ASSERT_EQ(roundTrip(cell), cell) << first << " " << second;
        }
    }
}

TEST(CellEncoding, ReadsEachCellInTheEncodingItIsValidIn)
{
    const struct {
        const char* what;
        std::string bytes;
        std::u32string text;
        CellEncoding encoding;
    } table[] = {
        {"UTF-8", "caf\xc3\xa9", U"café", CellEncoding::Utf8},
        {"a byte order mark stays a character",
         "\xef\xbb\xbf"
         "a",
         U"\uFEFFa", CellEncoding::Utf8},
        {"Shift-JIS", "\x95\x5c\x8b\xc8", U"表曲", CellEncoding::ShiftJis},
        {"an NEC duplicate keeps its bytes", "\xed\x40", U"\xDCED\xDC40", CellEncoding::ShiftJis},
        {"Latin-1", "caf\xe9", U"caf\xDCE9", CellEncoding::Utf8},
        {"an overlong slash", "\xc0\xaf\x80", U"\xDCC0\xDCAF\xDC80", CellEncoding::Utf8},
        {"an encoded surrogate", "\xed\xa0\x80", U"\xDCED\xDCA0\xDC80", CellEncoding::Utf8},
    };
    for (const auto& row : table) {
        const playlist::CellCharacters cell = playlist::decodeCell(row.bytes);
        EXPECT_EQ(cell.text, row.text) << row.what;
        EXPECT_EQ(cell.encoding, row.encoding) << row.what;
    }
}

}  // namespace
