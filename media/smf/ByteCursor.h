#pragma once
// A bounded reader over a byte range: big- and little-endian integers and the
// variable-length quantities of MIDI files. Every read is checked; running off
// the end throws SmfCutShort naming the place being read.

#include "media/smf/SmfReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace media::smf {

// The bytes end inside what is being read: a file whose last bytes are
// missing, or a length that runs past the end of its chunk.
class SmfCutShort : public SmfError {
public:
    using SmfError::SmfError;
};

class ByteCursor {
public:
    // `where` starts every error message, e.g. "track 3".
    ByteCursor(std::span<const uint8_t> bytes, std::string where);

    bool atEnd() const { return pos_ == bytes_.size(); }
    size_t remaining() const { return bytes_.size() - pos_; }

    // Inline: the track decoder reads every byte of a song through it.
    uint8_t u8()
    {
        if (atEnd()) failAtEnd();
        return bytes_[pos_++];
    }
    uint16_t u16be();
    uint32_t u32be();
    uint32_t u32le();
    // A variable-length quantity of at most 4 bytes (28 bits); `what` names it
    // in the error for a longer one, e.g. "delta time".
    uint32_t vlq(std::string_view what)
    {
        const uint8_t first = u8();
        return first & 0x80 ? longVlq(first & 0x7F, what) : first;
    }
    // The next `count` bytes; `what` names them in the SmfCutShort when fewer remain.
    std::span<const uint8_t> take(size_t count, std::string_view what);

    [[noreturn]] void fail(std::string_view problem) const;

private:
    uint32_t longVlq(uint32_t value, std::string_view what);
    [[noreturn]] void failAtEnd() const;
    [[noreturn]] void failCutShort(std::string_view problem) const;

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    std::string where_;
};

}  // namespace media::smf
