#pragma once
// The content test that open uses to choose a device, for callers that must
// know beforehand what a path holds (a single media file on the command line).

#include <string>
#include <string_view>

namespace media {

enum class MediaKind {
    Neither,    // not a file the player can open
    WaveAudio,  // anything libsndfile reads
    Midi,       // a Standard MIDI File, also inside RIFF RMID
};

// Any thread. Opens only regular files and never blocks (a FIFO or a device
// is refused by stat before any open); never throws: a path that is missing,
// unreadable or not a regular file gives Neither.
MediaKind mediaKindOf(const std::string& path);

// As mediaKindOf(path) == MediaKind::Midi, reading only the file's first
// bytes: no libsndfile, so it costs one small read (any thread, never throws).
bool holdsMidi(const std::string& path);

// A path that names a MIDI file by its extension (.mid, .midi, .rmi, .kar,
// any case). A guess at no cost: a wrong one only loads the SoundFont early.
// A MIDI file under another name is found by its content (mediaKindOf).
bool namedAsMidi(std::string_view path);

}  // namespace media
