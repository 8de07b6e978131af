/*
 * Sorts a path into MIDI, wave audio or neither by what the file holds, or guesses MIDI from its
 * extension alone. The content tests try the MIDI signature first, so libsndfile is asked only
 * about files that fail it. A standard exception from opening or reading becomes the negative
 * answer.
 */
#include "media/sources/MediaKind.h"

#include "media/libraries/SndfileLibrary.h"
#include "media/smf/SmfReader.h"
#include "regularfile/RegularFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>

namespace media {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sndfile().sf_close(file); }
};

bool looksLikeMidi(int fd)
{
    uint8_t head[12] = {};
    const size_t n = regularfile::readAt(fd, head, sizeof head, 0);
    // An empty file gives n = 0 and is refused without a look at the buffer.
    return n > 0 && smf::looksLikeMidiFile({head, n});
}

bool libsndfileReads(int fd)
{
    SF_INFO info{};
    // close_desc false: the descriptor stays ours.
    return std::unique_ptr<SNDFILE, SndfileCloser>(sndfile().sf_open_fd(fd, SFM_READ, &info, SF_FALSE)) !=
           nullptr;
}

}  // namespace

MediaKind mediaKindOf(const std::string& path)
{
    if (path.empty()) return MediaKind::Neither;
    try {
        const regularfile::UniqueFd file = regularfile::openForReading(path);
        if (looksLikeMidi(file.get())) return MediaKind::Midi;
        return libsndfileReads(file.get()) ? MediaKind::WaveAudio : MediaKind::Neither;
    } catch (const std::exception&) {
        return MediaKind::Neither;  // missing, unreadable, not a regular file
    }
}

bool holdsMidi(const std::string& path)
{
    if (path.empty()) return false;
    try {
        return looksLikeMidi(regularfile::openForReading(path).get());
    } catch (const std::exception&) {
        return false;  // missing, unreadable, not a regular file
    }
}

bool namedAsMidi(std::string_view path)
{
    // Only the path's characters are folded, so these must be lower case: "SONG.MID" has the tail
    // ".MID", which matches ".mid".
    static constexpr std::array<std::string_view, 4> kMidiExtensions = {".mid", ".midi", ".rmi", ".kar"};
    const auto endsWith = [path](std::string_view extension) {
        // For a path shorter than the extension ("a.c" has 3 characters, ".midi" 5) the
        // subtraction below would wrap and substr would throw.
        if (path.size() < extension.size()) return false;
        const auto tail = path.substr(path.size() - extension.size());
        return std::equal(tail.begin(), tail.end(), extension.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    return std::any_of(kMidiExtensions.begin(), kMidiExtensions.end(), endsWith);
}

}  // namespace media
