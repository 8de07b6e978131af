/*
 * Assembles multi-byte integers from single checked reads, so the position moves byte by byte and
 * running out part-way throws. Two kinds of error leave here: SmfCutShort when the bytes run out,
 * and plain SmfError through fail() for malformed content. readTracks catches only the first kind.
 */
#include "media/smf/ByteCursor.h"

#include <utility>

namespace media::smf {

ByteCursor::ByteCursor(std::span<const uint8_t> bytes, std::string where)
    : bytes_(bytes),
      where_(std::move(where))
{
}

uint16_t ByteCursor::u16be()
{
    // Read in its own statement, because the operands of | have no fixed evaluation order.
    const uint16_t high = u8();
    return static_cast<uint16_t>(high << 8 | u8());
}

uint32_t ByteCursor::u32be()
{
    const uint32_t high = u16be();
    return high << 16 | u16be();
}

uint32_t ByteCursor::u32le()
{
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= uint32_t{u8()} << shift;
    return value;
}

uint32_t ByteCursor::longVlq(uint32_t value, std::string_view what)
{
    // The first byte came in through vlq(), so three more make four; 0x81 0x48 gives 1 << 7 | 0x48
    // = 200.
    for (int i = 1; i < 4; ++i) {
        const uint8_t byte = u8();
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) return value;
    }
    fail("has a runaway " + std::string(what) + " (a variable-length number longer than 4 bytes)");
}

void ByteCursor::failAtEnd() const { failCutShort("ends in the middle of an event"); }

std::span<const uint8_t> ByteCursor::take(size_t count, std::string_view what)
{
    if (count > remaining()) {
        failCutShort("has a " + std::string(what) + " of " + std::to_string(count) + " bytes but only " +
                     std::to_string(remaining()) + " remain");
    }
    const auto taken = bytes_.subspan(pos_, count);
    pos_ += count;
    return taken;
}

void ByteCursor::fail(std::string_view problem) const { throw SmfError(where_ + " " + std::string(problem)); }

void ByteCursor::failCutShort(std::string_view problem) const
{
    throw SmfCutShort(where_ + " " + std::string(problem));
}

}  // namespace media::smf
