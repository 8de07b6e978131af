#pragma once
// How a settings value is read as an integer.

#include <cstdint>
#include <optional>
#include <string_view>

namespace settings {

// The integer a value text stands for, or nothing (the caller's default):
// 1. a text longer than two characters starting "0x" or "0X" has those two
//    replaced by "$";
// 2. blanks at the start are skipped;
// 3. "$" and hexadecimal digits (either case) whose value fits in 32 bits give
//    that bit pattern as a signed integer ("$FFFFFFFF" is -1); an optional
//    "+" or "-" and decimal digits give their value if it lies in the signed
//    32-bit range; the digits must run to the end of the text;
// 4. anything else is no integer: an empty text, a sign before "$", any other
//    character (a blank at the end too), a value out of range.
std::optional<int32_t> parseInteger(std::string_view text);

}  // namespace settings
