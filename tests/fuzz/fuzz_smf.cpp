// libFuzzer target: any bytes through the MIDI file reader and the chase of a
// seek into the middle of what it read.

#include "media/smf/SmfReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    media::midi::looksLikeMidiFile(bytes);
    try {
        const media::midi::Song song = media::midi::readSmf(bytes, 48000);
        media::midi::chaseEvents(song, song.endFrame / 2);
    } catch (const media::midi::SmfError&) {
    }
    return 0;
}
