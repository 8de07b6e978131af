/*
 * Turns a cell's bytes into characters and back without losing a byte. decodeCell tries strict
 * UTF-8, then CP932, then UTF-8 with the invalid bytes held as escapes, and reports which encoding
 * it settled on; encodeCell needs that same encoding to restore the bytes. CP932 conversions are
 * checked by running them in reverse, because different byte pairs can share one character. A
 * Cp932 object lives for a single call, so no state is shared between calls.
 */
#include "playlist/CellEncoding.h"

#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <optional>

namespace playlist {
namespace {

// The length of the valid UTF-8 sequence at the start of `bytes` (RFC 3629:
// no overlong form, no surrogate, nothing above U+10FFFF), or 0.
std::size_t utf8Length(std::string_view bytes)
{
    // Reading past the end gives 0, which is no trail byte, so a sequence cut off by the end of
    // the input fails without a separate length check. The caller must pass at least one byte:
    // empty input would count as length 1.
    const auto at = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    };
    const unsigned char lead = at(0);
    const auto trail = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at(i) >= low && at(i) <= high;
    };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return trail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0, a second byte below A0 would be an overlong form; after ED, one above 9F would
        // be a surrogate (ED A0 80 would be U+D800).
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return trail(1, low, high) && trail(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0, a second byte below 90 would be an overlong form; after F4, one above 8F would
        // pass U+10FFFF.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return trail(1, low, high) && trail(2) && trail(3) ? 4 : 0;
    }
    return 0;
}

// Expects one sequence that utf8Length accepted, as its size picks the mask for the lead byte. E8
// A1 A8: the lead gives 8, then 8 << 6 | 21 is 221, then 221 << 6 | 28 is 8868 (all hex), which is
// 表.
char32_t utf8Character(std::string_view sequence)
{
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(sequence[0]) & kLeadMask[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return c;
}

void appendUtf8(std::string& out, char32_t c)
{
    // encodeCell takes the escapes out before it calls this, so only the other surrogates are
    // replaced here.
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Between CP932 and code points through glibc's iconv (WCHAR_T: UCS-4 in
// the machine's order, as char32_t).
class Cp932 {
public:
    // Either open may fail; convert then gives nothing for that direction, and the callers fall
    // back to UTF-8.
    Cp932() : decoder_(::iconv_open("WCHAR_T", "CP932")), encoder_(::iconv_open("CP932", "WCHAR_T")) {}
    ~Cp932()
    {
        if (decoder_ != iconv_t(-1)) ::iconv_close(decoder_);
        if (encoder_ != iconv_t(-1)) ::iconv_close(encoder_);
    }
    // A copy would close the same iconv descriptors a second time.
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;

    // The characters `bytes` encode, or nothing when any byte reads as none.
    std::optional<std::u32string> decode(std::string_view bytes)
    {
        const std::optional<std::string> out = convert(decoder_, bytes);
        if (!out) return std::nullopt;
        std::u32string text(out->size() / sizeof(char32_t), U'\0');
        std::memcpy(text.data(), out->data(), text.size() * sizeof(char32_t));
        return text;
    }

    // The bytes of `text`, only where they read back as `text`.
    std::optional<std::string> encodeExactly(std::u32string_view text)
    {
        std::optional<std::string> bytes =
            convert(encoder_, std::string_view(reinterpret_cast<const char*>(text.data()),
                                               text.size() * sizeof(char32_t)));
        // Refuses a character that iconv turned into a substitute, since that reads back as
        // something else.
        if (bytes && decode(*bytes) != text) return std::nullopt;
        return bytes;
    }

private:
    // Converts all of `in` or gives nothing. The descriptor is reset first because it serves many
    // calls, including ones that follow a failure.
    static std::optional<std::string> convert(iconv_t converter, std::string_view in)
    {
        if (converter == iconv_t(-1)) return std::nullopt;
        ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // Always enough room: decoding makes at most one 4-byte character from each byte, and
        // encoding shrinks the text. The extra 16 keep the buffer from being empty for empty
        // input.
        std::string out(in.size() * 4 + 16, '\0');
        char* from = const_cast<char*>(in.data());
        std::size_t fromLeft = in.size();
        char* to = out.data();
        std::size_t toLeft = out.size();
        if (::iconv(converter, &from, &fromLeft, &to, &toLeft) == std::size_t(-1) || fromLeft != 0)
            return std::nullopt;
        out.resize(out.size() - toLeft);
        return out;
    }

    iconv_t decoder_;
    iconv_t encoder_;
};

bool isShiftJisLead(unsigned char byte)
{
    // The bytes A1 to DF between the two ranges are single-byte half-width katakana.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

void appendEscapes(std::u32string& text, std::string_view bytes)
{
    // The cast keeps bytes from 80 up positive where char is signed: 81 becomes U+DC81.
    for (const char byte : bytes) text += kEscapeFirst + static_cast<unsigned char>(byte);
}

// With escapeInvalid set there is always a result, which decodeCell relies on when it dereferences
// it.
std::optional<std::u32string> decodedAsUtf8(std::string_view bytes, bool escapeInvalid)
{
    std::u32string text;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = utf8Length(bytes.substr(pos));
        if (length == 0 && !escapeInvalid) return std::nullopt;
        if (length == 0) {
            // Only one byte is given up, and reading resumes at the next: E8 A1 41 becomes U+DCE8,
            // U+DCA1 and "A".
            appendEscapes(text, bytes.substr(pos, 1));
            ++pos;
        } else {
            text += utf8Character(bytes.substr(pos, length));
            pos += length;
        }
    }
    return text;
}

// Whole at once where every character comes back from CP932, else one
// character at a time, the ones that do not come back as escapes.
std::optional<std::u32string> decodedAsCp932(std::string_view bytes, Cp932& cp932)
{
    std::optional<std::u32string> whole = cp932.decode(bytes);
    // ED 40 and FA 5C both read as U+7E8A, but encoding can give back only one of them. A cell
    // holding the other fails this test and goes through the loop below, where just that pair
    // becomes escapes.
    if (!whole || cp932.encodeExactly(*whole) == std::string(bytes)) return whole;
    std::u32string text;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = isShiftJisLead(static_cast<unsigned char>(bytes[pos])) ? 2 : 1;
        const std::string_view character = bytes.substr(pos, length);
        const std::optional<std::u32string> c = cp932.decode(character);
        if (c && cp932.encodeExactly(*c) == std::string(character))
            text += *c;
        else
            appendEscapes(text, character);
        pos += length;
    }
    return text;
}

}  // namespace

CellCharacters decodeCell(std::string_view bytes)
{
    // Plain ASCII and empty cells end here as UTF-8, so Japanese typed into them later is written
    // as UTF-8. CP932 cannot go first, as many UTF-8 texts also read as CP932, with the wrong
    // characters.
    if (auto text = decodedAsUtf8(bytes, false)) return {std::move(*text), CellEncoding::Utf8};
    Cp932 cp932;
    if (auto text = decodedAsCp932(bytes, cp932)) return {std::move(*text), CellEncoding::ShiftJis};
    return {*decodedAsUtf8(bytes, true), CellEncoding::Utf8};
}

std::string encodeCell(std::u32string_view text, CellEncoding encoding)
{
    // Stays empty for a UTF-8 cell, which sends every character but the escapes to appendUtf8
    // below.
    std::optional<Cp932> cp932;
    if (encoding == CellEncoding::ShiftJis) {
        cp932.emplace();
        // An escape has no CP932 form, so a text holding one goes straight to the loop.
        if (std::ranges::none_of(text, isEscape))
            if (std::optional<std::string> whole = cp932->encodeExactly(text)) return *whole;
    }
    std::string bytes;
    // One character at a time, so that one CP932 lacks does not affect its neighbours: é in a
    // Shift-JIS cell is written as C3 A9 while the rest stays CP932.
    for (const char32_t c : text) {
        if (isEscape(c)) {
            bytes += static_cast<char>(c - kEscapeFirst);
        } else if (std::optional<std::string> encoded =
                       cp932 ? cp932->encodeExactly({&c, 1}) : std::nullopt) {
            bytes += *encoded;
        } else {
            appendUtf8(bytes, c);
        }
    }
    return bytes;
}

}  // namespace playlist
