#pragma once
// The media of a test: tone files and a title list file naming them.

#include "ToneText.h"

#include <string>
#include <vector>

namespace e2e {

// A 44.1 kHz stereo 16-bit WAV of `ms` milliseconds at `hz`: a sine on the
// left and the cosine on the right, so that every frame sounds in one channel
// at least, from the first frame to the last.
void writeTone(const std::string& path, double hz, int ms);

// DIR/tone-N.wav for each tone, and DIR/list.mlf with slot N titled "Tone N"
// holding the path of tone-N.wav, the other slots empty (100 lines, CR LF).
void writeToneList(const std::string& dir, const std::vector<Tone>& tones);

}  // namespace e2e
