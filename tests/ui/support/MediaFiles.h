#pragma once
// Small media files for the window's tests, made in a folder of their own.

#include "harness/TempFolder.h"

#include <string>

namespace ui::test {

class MediaFolder {
public:
    // A path in the folder (the file is not made).
    std::string path(const std::string& name) const;
    // A 44.1 kHz stereo WAV of `ms` milliseconds of a quiet tone.
    std::string wav(const std::string& name, int ms);
    // The same with a sine of `hz` at `amplitude` (full scale 1) in both channels.
    std::string tone(const std::string& name, double hz, int ms, double amplitude);
    // A file of `bytes` that no device can play.
    std::string junk(const std::string& name, const std::string& bytes = "not a sound");

private:
    harness::TempFolder folder_;
};

}  // namespace ui::test
