#pragma once
// The text of the standard error box.

#include <string>

namespace ui {

// The failure's text with a full stop appended when the code of its last
// byte is greater than that of the full stop (0x2E): after a letter, a digit
// or a double-byte character, not after ".", " ", ",", "-", ")" or anything
// else up to 0x2E. An empty text stays empty.
std::string standardErrorText(std::string text);

}  // namespace ui
