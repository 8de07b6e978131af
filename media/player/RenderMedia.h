#pragma once
// Renders a media file on the calling thread, from its start to its end, as
// fast as it can be made: the frames the player would hand to its output,
// through the same sources and calls, with no feeder, ring or output; except
// that a MIDI song is not faded out at its last event but rings out
// (MidiEnding::RingingOut). A MIDI song is measured first unless its loudness
// is known (MidiLoudness.h), so that it renders at the level it plays at.

#include <functional>
#include <string>

namespace media {

// `consume` gets the frames (48 kHz interleaved stereo float) a chunk at a
// time. Raises EMCIDeviceError as open does.
void renderMedia(const std::string& path, const std::function<void(const float* frames, int count)>& consume);

}  // namespace media
