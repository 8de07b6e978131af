/*
 * Walks a song's events once in order, keeping each channel's current bank and program, and lists
 * the pair in force at a note-on unless it is listed already.
 */
#include "media/sources/MidiPresets.h"

#include <algorithm>
#include <array>

namespace media {
namespace {

constexpr int kChannels = 16;
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

}  // namespace

std::vector<Preset> presetsSounded(const smf::Song& song)
{
    std::array<Preset, kChannels> selected{};
    selected[kDrumChannel].bank = kDrumBank;
    std::vector<Preset> sounded;
    for (const smf::MidiEvent& e : song.events) {
        const int channel = e.status & 0x0F;
        switch (e.status & 0xF0) {
        case 0xB0:
            // The drum channel keeps bank 128 whatever bank the song asks for.
            if (e.data1 == 0 && channel != kDrumChannel) selected[channel].bank = e.data2;
            break;
        case 0xC0: selected[channel].program = e.data1; break;
        case 0x90:
            // A note-on with velocity 0 is a note-off and sounds nothing.
            if (e.data2 > 0 && std::find(sounded.begin(), sounded.end(), selected[channel]) == sounded.end())
                sounded.push_back(selected[channel]);
            break;
        default: break;
        }
    }
    return sounded;
}

}  // namespace media
