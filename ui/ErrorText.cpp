/*
 * Punctuates error text according to its last byte.
 */
#include "ui/ErrorText.h"

namespace ui {

std::string standardErrorText(std::string text)
{
    // Unsigned, so bytes above 0x7F compare greater, not negative.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace ui
