#include "media/smf/Rmid.h"

#include "media/smf/ByteCursor.h"
#include "media/smf/ChunkId.h"
#include "media/smf/SmfReader.h"

#include <algorithm>

namespace media::smf {

bool looksLikeRmid(std::span<const uint8_t> head)
{
    return head.size() >= 12 && isChunkId(head.first(4), "RIFF") && isChunkId(head.subspan(8, 4), "RMID");
}

std::span<const uint8_t> smfInsideRmid(std::span<const uint8_t> bytes)
{
    // The RIFF size is not trusted: the chunks are walked over the bytes present.
    ByteCursor cursor(bytes.subspan(12), "the RMID file");
    while (cursor.remaining() >= 8) {
        const auto id = cursor.take(4, "chunk id");
        const uint32_t size = cursor.u32le();
        // A file whose last bytes are missing holds the rest of its "data" chunk.
        if (isChunkId(id, "data"))
            return cursor.take(std::min<size_t>(size, cursor.remaining()), "\"data\" chunk");
        cursor.take(std::min(size_t{size} + size % 2, cursor.remaining()), "chunk");
    }
    throw SmfError("the RMID file holds no \"data\" chunk with MIDI data");
}

}  // namespace media::smf
