#pragma once
// Where the SoundFont for MIDI files comes from: $TONVALE_SOUNDFONT, else the
// Debian default, else the first .sf2/.sf3 file in the usual folders.

#include <string>

namespace media {

struct SoundFontChoice {
    std::string path;      // empty when none was found
    std::string lookedAt;  // where it looked, for the error text
};

SoundFontChoice locateSoundFont();

}  // namespace media
