#pragma once
// The RIFF RMID wrapper: "RIFF" size "RMID", then chunks, the "data" chunk
// holding a Standard MIDI File.

#include <cstdint>
#include <span>

namespace media::smf {

bool looksLikeRmid(std::span<const uint8_t> head);

// The Standard MIDI File inside an RMID file; throws SmfError when it has none.
std::span<const uint8_t> smfInsideRmid(std::span<const uint8_t> bytes);

}  // namespace media::smf
