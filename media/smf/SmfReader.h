#pragma once
// Reads a Standard MIDI File (formats 0, 1 and 2; also wrapped in a RIFF RMID
// file) into a Song timed in frames at a given sample rate.

#include "media/smf/Song.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace media::smf {

// A damaged or unsupported file; what() says what is wrong in plain words.
class SmfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the bytes start like a Standard MIDI File ("MThd") or an RMID file.
bool looksLikeMidiFile(std::span<const uint8_t> head);

Song readSmf(std::span<const uint8_t> bytes, int sampleRate);

}  // namespace media::smf
