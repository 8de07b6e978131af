#pragma once
// The presets a song sounds its notes with, as the synth selects them: the
// bank (CC 0) and program of a channel at each of its note-ons, bank 128 on
// the General MIDI drum channel.

#include "media/smf/Song.h"

#include <vector>

namespace media {

struct Preset {
    int bank = 0;
    int program = 0;
    bool operator==(const Preset&) const = default;
};

// In order of first use, each once.
std::vector<Preset> presetsSounded(const smf::Song& song);

}  // namespace media
