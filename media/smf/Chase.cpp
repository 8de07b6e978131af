// chaseEvents: the state-setting events before a seek point, with values that
// a later event of the same kind overwrites left out.

#include "media/smf/Song.h"

#include <algorithm>
#include <array>

namespace media::smf {
namespace {

// What a collapsible event sets on its channel: one slot per controller, per
// poly-pressure key, and one each for channel pressure and pitch bend.
constexpr int kControllerSlots = 0;
constexpr int kPolyPressureSlots = 128;
constexpr int kChannelPressureSlot = 256;
constexpr int kPitchBendSlot = 257;
constexpr int kSlotsPerChannel = 258;
constexpr int kNoSlot = -1;

bool isKeptInOrder(uint8_t controller)
{
    switch (controller) {
    case 0:
    case 32:  // bank select
    case 6:
    case 38:  // data entry
    case 96:
    case 97:
    case 98:
    case 99:
    case 100:
    case 101:  // data increment, NRPN and RPN
        return true;
    default: return controller >= 120;  // channel mode messages
    }
}

// The slot an event's value lives in, or kNoSlot for events that are kept
// in order (never collapsed).
int collapseSlot(const MidiEvent& event)
{
    switch (event.status & 0xF0) {
    case 0xA0: return kPolyPressureSlots + event.data1;
    case 0xB0: return isKeptInOrder(event.data1) ? kNoSlot : kControllerSlots + event.data1;
    case 0xD0: return kChannelPressureSlot;
    case 0xE0: return kPitchBendSlot;
    default: return kNoSlot;
    }
}

bool isNote(const MidiEvent& event)
{
    const uint8_t kind = event.status & 0xF0;
    return kind == 0x80 || kind == 0x90;
}

// A sysex, or reset-all-controllers on the event's channel: values before it
// must stay before it, so the later ones do not replace them.
bool isCollapseBarrier(const MidiEvent& event)
{
    return event.status == 0xF0 || ((event.status & 0xF0) == 0xB0 && event.data1 == 121);
}

// Remembers, per channel, which slots a later event already sets. A slot is
// marked with its channel's epoch (plus one, so that zeroed marks are unset);
// forgetting a channel is a counter increment.
class LaterValues {
public:
    // True when a later event since the channel was last forgotten set the slot; marks it.
    bool seenOrMark(int channel, int slot)
    {
        uint32_t& mark = marks_[channel * kSlotsPerChannel + slot];
        const uint32_t stamp = epochs_[channel] + 1;
        if (mark == stamp) return true;
        mark = stamp;
        return false;
    }
    void forget(int channel) { ++epochs_[channel]; }
    void forgetAll()
    {
        for (uint32_t& epoch : epochs_) ++epoch;
    }

private:
    std::array<uint32_t, 16 * kSlotsPerChannel> marks_{};
    std::array<uint32_t, 16> epochs_{};
};

}  // namespace

std::vector<size_t> chaseEvents(const Song& song, int64_t frame)
{
    const auto before = std::lower_bound(song.events.begin(), song.events.end(), frame,
                                         [](const MidiEvent& e, int64_t f) { return e.frame < f; });
    // Walk backwards so that the last value of each slot is met first.
    std::vector<size_t> chased;
    LaterValues later;
    for (size_t i = static_cast<size_t>(before - song.events.begin()); i-- > 0;) {
        const MidiEvent& event = song.events[i];
        if (isNote(event)) continue;
        const int channel = event.status & 0x0F;
        if (isCollapseBarrier(event)) {
            if (event.status == 0xF0)
                later.forgetAll();
            else
                later.forget(channel);
            chased.push_back(i);
            continue;
        }
        const int slot = collapseSlot(event);
        if (slot == kNoSlot || !later.seenOrMark(channel, slot)) chased.push_back(i);
    }
    std::reverse(chased.begin(), chased.end());
    return chased;
}

}  // namespace media::smf
