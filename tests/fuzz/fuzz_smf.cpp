// libFuzzer target: any bytes through the MIDI file reader and the chase of a
// seek into the middle of what it read.

#include "media/smf/SmfReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    media::smf::looksLikeMidiFile(bytes);
    try {
        const media::smf::Song song = media::smf::readSmf(bytes, 48000);
        media::smf::chaseEvents(song, song.endFrame / 2);
    } catch (const media::smf::SmfError&) {
    }
    return 0;
}
