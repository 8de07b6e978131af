/*
 * Turns the bytes of a MIDI file, bare or wrapped in RMID, into a Song. One cursor runs through
 * the header and then the tracks, so readHeader must leave it on the first chunk after the header.
 * The decoded tracks share one vector of sysex bytes, and both go with the timebase into
 * layOutSong. The format matters there only as a choice of layout: sequential for format 2,
 * simultaneous for 0 and 1.
 */
#include "media/smf/SmfReader.h"

#include "media/smf/ByteCursor.h"
#include "media/smf/ChunkId.h"
#include "media/smf/Rmid.h"
#include "media/smf/SongTimeline.h"
#include "media/smf/TempoMap.h"
#include "media/smf/TrackDecoder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace media::smf {
namespace {

constexpr size_t kChunkHeaderSize = 8;
constexpr uint32_t kMinHeaderLength = 6;

struct Header {
    uint16_t format;
    uint16_t trackCount;
    Timebase timebase;
};

Header readHeader(ByteCursor& cursor)
{
    // The length test comes first so that a file under 4 bytes gets this message and not the
    // cursor's SmfCutShort.
    if (cursor.remaining() < 4 || !isChunkId(cursor.take(4, "chunk id"), "MThd")) {
        throw SmfError("the file is not a Standard MIDI File: it does not start with \"MThd\"");
    }
    if (cursor.remaining() < 4) throw SmfError("the file ends inside its \"MThd\" header");
    const uint32_t length = cursor.u32be();
    if (length < kMinHeaderLength) {
        throw SmfError("the header is " + std::to_string(length) + " bytes long; it needs at least 6");
    }
    if (length > cursor.remaining()) {
        throw SmfError("the header claims " + std::to_string(length) + " bytes but only " +
                       std::to_string(cursor.remaining()) + " remain");
    }
    Header header;
    header.format = cursor.u16be();
    header.trackCount = cursor.u16be();
    const uint16_t division = cursor.u16be();
    // Skips what a longer header adds: a length of 8 passes over 2 bytes. The minimum checked
    // above keeps the subtraction from wrapping.
    cursor.take(length - kMinHeaderLength, "header");
    if (header.format > 2) {
        throw SmfError("the file has format " + std::to_string(header.format) +
                       "; only formats 0, 1 and 2 exist");
    }
    if (header.trackCount == 0) throw SmfError("the header lists no tracks");
    header.timebase = timebaseFromDivision(division);
    return header;
}

// The tracks the header announces; chunks of other kinds are skipped, and
// anything after the last announced track is ignored. A file whose last bytes
// are missing plays the tracks it holds: its last chunk is what remains, and
// a track without one whole event is left out. Only a file left without any
// track is refused.
std::vector<DecodedTrack> readTracks(ByteCursor& cursor, uint16_t trackCount, std::vector<uint8_t>& sysexData)
{
    std::vector<DecodedTrack> tracks;
    std::optional<SmfCutShort> firstUnreadable;
    size_t events = 0;
    int trackNumber = 0;
    while (trackNumber < trackCount && cursor.remaining() >= kChunkHeaderSize) {
        const bool isTrack = isChunkId(cursor.take(4, "chunk id"), "MTrk");
        const uint32_t length = cursor.u32be();
        // A chunk that claims 100 bytes with 40 left is cut to those 40, so this take() does not
        // throw.
        const auto body = cursor.take(std::min<size_t>(length, cursor.remaining()), "chunk");
        if (!isTrack) continue;
        // Counted before decoding, so an unreadable track still uses up one of the announced
        // tracks and the later ones keep their numbers.
        ++trackNumber;
        try {
            // The last argument is what the earlier tracks left of the song-wide limit, tempo
            // changes included. Only SmfCutShort is caught below; any other error ends the whole
            // read.
            tracks.push_back(decodeTrack(body, trackNumber, sysexData, kMostSongEvents - events));
        } catch (const SmfCutShort& error) {
            if (!firstUnreadable) firstUnreadable = error;
            continue;
        }
        events += tracks.back().events.size() + tracks.back().tempoChanges.size();
    }
    if (tracks.empty()) {
        if (firstUnreadable) throw *firstUnreadable;
        throw SmfError("the file holds none of the " + std::to_string(trackCount) +
                       " tracks its header claims");
    }
    return tracks;
}

}  // namespace

bool looksLikeMidiFile(std::span<const uint8_t> head)
{
    return isChunkId(head, "MThd") || looksLikeRmid(head);
}

Song readSmf(std::span<const uint8_t> bytes, int sampleRate)
{
    if (sampleRate <= 0) throw std::invalid_argument("readSmf: the sample rate must be positive");
    ByteCursor cursor(looksLikeRmid(bytes) ? smfInsideRmid(bytes) : bytes, "the file");
    const Header header = readHeader(cursor);
    std::vector<uint8_t> sysexData;
    std::vector<DecodedTrack> tracks = readTracks(cursor, header.trackCount, sysexData);
    const TrackLayout layout = header.format == 2 ? TrackLayout::Sequential : TrackLayout::Simultaneous;
    return layOutSong(std::move(tracks), std::move(sysexData), header.timebase, layout, sampleRate);
}

}  // namespace media::smf
