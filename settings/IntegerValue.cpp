/*
 * Settles the base, sign and limit of a text first, then leaves the check of each character and of
 * the range to one digit loop.
 */
#include "settings/IntegerValue.h"

#include <string>

namespace settings {
namespace {

int digitValue(char c, int base)
{
    // Above both bases in use, so a character that is no digit ends as -1; 'a' is 10, refused in
    // base 10 but taken in base 16.
    int value = 36;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// At least one digit, all of them, with a value not above `limit`.
std::optional<uint64_t> digits(std::string_view text, int base, uint64_t limit)
{
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Checked after each digit, so the value stays far below 64-bit overflow however long the
        // text is.
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int32_t> parseInteger(std::string_view original)
{
    std::string text(original);
    // Done before blanks are skipped, so " 0x1F" keeps its "0x" and is refused at the 'x'.
    if (text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X"))) text = "$" + text.substr(2);
    std::string_view rest = text;
    while (rest.starts_with(' ')) rest.remove_prefix(1);

    if (rest.starts_with('$')) {
        const auto value = digits(rest.substr(1), 16, UINT32_MAX);
        if (!value) return std::nullopt;
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    }
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) rest.remove_prefix(1);
    // The negative side reaches one further: "-2147483648" is taken, "2147483648" is not.
    const uint64_t limit = negative ? uint64_t{INT32_MAX} + 1 : uint64_t{INT32_MAX};
    const auto value = digits(rest, 10, limit);
    if (!value) return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value));
}

}  // namespace settings
