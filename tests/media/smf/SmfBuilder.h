#pragma once
// Builds small Standard MIDI Files byte by byte for the tests.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace media::smf::test {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

inline Bytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

inline Bytes vlq(uint32_t v)
{
    Bytes out{uint8_t(v & 0x7F)};
    while (v >>= 7) out.insert(out.begin(), uint8_t(0x80 | (v & 0x7F)));
    return out;
}

inline Bytes chunk(std::string_view id, const Bytes& body)
{
    return Bytes(id.begin(), id.end()) + be32(uint32_t(body.size())) + body;
}

inline Bytes header(uint16_t format, uint16_t tracks, uint16_t division)
{
    return chunk("MThd", {uint8_t(format >> 8), uint8_t(format), uint8_t(tracks >> 8), uint8_t(tracks),
                          uint8_t(division >> 8), uint8_t(division)});
}

// An MTrk chunk of the given event bytes (deltas included), without adding an end-of-track.
inline Bytes track(const Bytes& events) { return chunk("MTrk", events); }

inline Bytes tempo(uint32_t delta, uint32_t microsecondsPerQuarter)
{
    return vlq(delta) + Bytes{0xFF,
                              0x51,
                              0x03,
                              uint8_t(microsecondsPerQuarter >> 16),
                              uint8_t(microsecondsPerQuarter >> 8),
                              uint8_t(microsecondsPerQuarter)};
}

inline Bytes endOfTrack(uint32_t delta) { return vlq(delta) + Bytes{0xFF, 0x2F, 0x00}; }

inline Bytes event(uint32_t delta, std::initializer_list<uint8_t> bytes) { return vlq(delta) + Bytes(bytes); }

// A RIFF RMID file holding `smf` in its "data" chunk, after a LIST chunk.
inline Bytes rmid(const Bytes& smf)
{
    const Bytes body = Bytes{'R', 'M', 'I', 'D'} + Bytes{'L', 'I', 'S', 'T'} + le32(3) + Bytes{1, 2, 3, 0} +
                       Bytes{'d', 'a', 't', 'a'} + le32(uint32_t(smf.size())) + smf;
    return Bytes{'R', 'I', 'F', 'F'} + le32(uint32_t(body.size())) + body;
}

}  // namespace media::smf::test
