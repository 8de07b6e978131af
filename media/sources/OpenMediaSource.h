#pragma once
// Opens a media file as a Source on the device its content calls for: a
// Standard MIDI File (also inside RIFF RMID) on the sequencer, anything that
// libsndfile reads as wave audio. Only regular files are opened, and never in
// a way that could block.

#include "media/sources/Source.h"

#include <memory>
#include <string>

namespace media {

class SynthHost;

// A MIDI source ends at its length, faded out, as a play ends (MidiSource.h).
// Raises EMCIDeviceError with a text that says what is wrong with the file.
std::unique_ptr<Source> openMediaSource(const std::string& path, SynthHost& synth);
// As openMediaSource, but a MIDI source rings out past its last event, as a
// render of the song keeps its release (MidiEnding::RingingOut).
std::unique_ptr<Source> openMediaSourceToRender(const std::string& path, SynthHost& synth);

}  // namespace media
