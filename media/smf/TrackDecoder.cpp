#include "media/smf/TrackDecoder.h"

#include "media/smf/ByteCursor.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace media::smf {
namespace {

constexpr uint8_t kMeta = 0xFF;
constexpr uint8_t kSysex = 0xF0;
constexpr uint8_t kEscape = 0xF7;
constexpr uint8_t kEndOfTrack = 0x2F;
constexpr uint8_t kTempo = 0x51;

std::string hexByte(uint8_t byte)
{
    constexpr char digits[] = "0123456789ABCDEF";
    return {'0', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

// Program change (Cx) and channel pressure (Dx) carry one data byte, the rest two.
bool hasTwoDataBytes(uint8_t status)
{
    const uint8_t kind = status & 0xF0;
    return kind != 0xC0 && kind != 0xD0;
}

// Time code quarter frame (F1) and song select (F3) carry one data byte, song
// position (F2) two; tune request (F6), the real-time messages (F8 to FE) and
// the undefined status bytes (F4, F5, F9, FD) none.
int systemMessageDataBytes(uint8_t status)
{
    switch (status) {
    case 0xF1:
    case 0xF3: return 1;
    case 0xF2: return 2;
    default: return 0;
    }
}

uint8_t dataByte(ByteCursor& cursor, uint8_t byte)
{
    if (byte & 0x80) cursor.fail("has a status byte " + hexByte(byte) + " where a data byte is needed");
    return byte;
}

class TrackReader {
public:
    TrackReader(std::span<const uint8_t> body, int trackNumber, std::vector<uint8_t>& sysexData,
                size_t mostEvents)
        : cursor_(body, "track " + std::to_string(trackNumber)),
          sysexData_(sysexData),
          mostEvents_(mostEvents)
    {
        // Most events take three bytes or more; bounded by the bytes present and the budget.
        track_.events.reserve(std::min(body.size() / 3, mostEvents));
    }

    DecodedTrack read()
    {
        try {
            while (!cursor_.atEnd()) {
                tick_ += cursor_.vlq("delta time");
                if (!readEvent()) break;
                wholeEventRead_ = true;
                lastWholeTick_ = tick_;
            }
            track_.endTick = tick_;
        } catch (const SmfCutShort&) {
            // A track cut short plays up to its last whole event and ends
            // there; one without any has nothing to play.
            if (!wholeEventRead_) throw;
            track_.endTick = lastWholeTick_;
        }
        return std::move(track_);
    }

private:
    // False at the end-of-track event.
    bool readEvent()
    {
        const uint8_t first = cursor_.u8();
        // Meta, sysex and system events leave running status as it was: the
        // standard cancels it there, but files in the wild rely on it going
        // on, and a data byte there has no other meaning.
        if (first == kMeta) return readMeta();
        if (first == kSysex || first == kEscape) {
            readSysex(first);
            return true;
        }
        if (first > 0xF0) {
            skipSystemMessage(first);
            return true;
        }
        readChannelMessage(first);
        return true;
    }

    // A system message that a MIDI file should not hold, or an undefined
    // status byte: skipped as forgiving players do, running status kept.
    void skipSystemMessage(uint8_t status)
    {
        for (int i = systemMessageDataBytes(status); i > 0; --i) dataByte(cursor_, cursor_.u8());
    }

    bool readMeta()
    {
        const uint8_t type = cursor_.u8();
        const auto data = cursor_.take(cursor_.vlq("meta event length"), "meta event");
        if (type == kEndOfTrack) return false;
        if (type == kTempo) {
            if (data.size() != 3) {
                cursor_.fail("has a tempo event of " + std::to_string(data.size()) + " bytes instead of 3");
            }
            const uint32_t tempo = uint32_t{data[0]} << 16 | uint32_t{data[1]} << 8 | data[2];
            countAgainstBudget();
            track_.tempoChanges.push_back({tick_, tempo});
        }
        return true;
    }

    // F0 starts a system exclusive message, stored without the F0. F7 is an
    // escape packet (a sysex continuation or raw bytes to send), skipped.
    void readSysex(uint8_t status)
    {
        const auto data = cursor_.take(cursor_.vlq("sysex length"), "sysex");
        if (status == kEscape) return;
        if (sysexData_.size() + data.size() > std::numeric_limits<uint32_t>::max()) {
            cursor_.fail("brings the system exclusive data past 4 GiB");
        }
        MidiEvent event;
        event.status = kSysex;
        event.sysexOffset = static_cast<uint32_t>(sysexData_.size());
        event.sysexLength = static_cast<uint32_t>(data.size());
        sysexData_.insert(sysexData_.end(), data.begin(), data.end());
        add(event);
    }

    void readChannelMessage(uint8_t first)
    {
        MidiEvent event;
        if (first & 0x80) {
            runningStatus_ = first;
            event.data1 = dataByte(cursor_, cursor_.u8());
        } else if (runningStatus_ == 0) {
            cursor_.fail("has a data byte " + hexByte(first) +
                         " where a status byte is needed (no running status is in effect)");
        } else {
            event.data1 = first;
        }
        event.status = runningStatus_;
        if (hasTwoDataBytes(event.status)) event.data2 = dataByte(cursor_, cursor_.u8());
        add(event);
    }

    void add(const MidiEvent& event)
    {
        countAgainstBudget();
        track_.events.push_back({tick_, event});
    }

    // Tempo changes take memory as events do (in the track and in the tempo
    // map), so they count against the same budget.
    void countAgainstBudget()
    {
        if (track_.events.size() + track_.tempoChanges.size() == mostEvents_) {
            cursor_.fail("brings the song to more than " + std::to_string(kMostSongEvents) +
                         " events, more than the player holds");
        }
    }

    ByteCursor cursor_;
    std::vector<uint8_t>& sysexData_;
    size_t mostEvents_;
    DecodedTrack track_;
    uint64_t tick_ = 0;
    uint64_t lastWholeTick_ = 0;
    bool wholeEventRead_ = false;
    uint8_t runningStatus_ = 0;
};

}  // namespace

DecodedTrack decodeTrack(std::span<const uint8_t> body, int trackNumber, std::vector<uint8_t>& sysexData,
                         size_t mostEvents)
{
    return TrackReader(body, trackNumber, sysexData, mostEvents).read();
}

}  // namespace media::smf
