#include "playlist/FileNamePart.h"

#include <cwchar>

namespace playlist {
namespace {

bool isShiftJisLead(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Length of the character starting at `pos`; a byte that does not start a
// valid character of the code page counts as one.
std::size_t characterLength(std::string_view path, std::size_t pos, CodePage codePage, std::mbstate_t& state)
{
    const std::size_t left = path.size() - pos;
    if (codePage == CodePage::ShiftJis)
        return isShiftJisLead(static_cast<unsigned char>(path[pos])) && left >= 2 ? 2 : 1;
    const std::size_t n = std::mbrlen(path.data() + pos, left, &state);
    if (n == 0 || n > left) {  // a NUL byte, or an invalid or cut-off sequence
        state = std::mbstate_t{};
        return 1;
    }
    return n;
}

}  // namespace

std::string fileNamePart(std::string_view path, std::string_view separators, CodePage codePage)
{
    // Characters can only be told apart from the start, so walk forward and
    // remember the last separator that began a character.
    std::mbstate_t state{};
    std::size_t nameStart = 0;
    for (std::size_t pos = 0; pos < path.size();) {
        const std::size_t length = characterLength(path, pos, codePage, state);
        if (length == 1 && separators.find(path[pos]) != std::string_view::npos) nameStart = pos + 1;
        pos += length;
    }
    return std::string(path.substr(nameStart));
}

}  // namespace playlist
