#pragma once
// A test tone as the command line names it: "HZ:MS" (a frequency and a
// length), "HZ:-" for a track whose length is not known (cut short), and a
// leading "/" for a track started by hand rather than by the advance.

#include <optional>
#include <string>

namespace e2e {

struct Tone {
    double hz = 0;
    std::optional<int> ms;  // none: any length
    bool startedByHand = false;
};

// Raises std::invalid_argument for anything else.
Tone parseTone(const std::string& text);

}  // namespace e2e
