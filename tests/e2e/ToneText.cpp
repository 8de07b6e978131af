/*
 * Takes a tone's text apart from left to right: the optional slash, the frequency up to the first
 * colon, the length after it.
 */
#include "ToneText.h"

#include <stdexcept>

namespace e2e {

Tone parseTone(const std::string& text)
{
    Tone tone;
    std::string rest = text;
    if (!rest.empty() && rest.front() == '/') {
        tone.startedByHand = true;
        rest.erase(0, 1);
    }
    const size_t colon = rest.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) {
        throw std::invalid_argument("a tone is HZ:MS or HZ:-, not \"" + text + "\"");
    }
    tone.hz = std::stod(rest.substr(0, colon));
    const std::string length = rest.substr(colon + 1);
    // With "/440:-" ms stays unset, so any length matches.
    if (length != "-") tone.ms = std::stoi(length);
    return tone;
}

}  // namespace e2e
