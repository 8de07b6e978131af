#pragma once
// Compares the four-character id that starts a RIFF or MIDI file chunk.

#include <cstdint>
#include <cstring>
#include <span>

namespace media::smf {

inline bool isChunkId(std::span<const uint8_t> id, const char (&expected)[5])
{
    return id.size() >= 4 && std::memcmp(id.data(), expected, 4) == 0;
}

}  // namespace media::smf
