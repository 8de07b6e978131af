#pragma once
// Opens a media file as a Source on the device its content calls for: a
// Standard MIDI File (also inside RIFF RMID) on the sequencer, anything that
// libsndfile reads as wave audio. Only regular files are opened, and never in
// a way that could block.

#include "media/Source.h"

#include <memory>
#include <string>

namespace media {

class SynthHost;

// Raises EMCIDeviceError with a text that says what is wrong with the file.
std::unique_ptr<Source> openMediaSource(const std::string& path, SynthHost& synth);

}  // namespace media
