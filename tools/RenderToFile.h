#pragma once

#include <string>

// Renders `input` from its start to its length through the player's own
// source (decoder, or sequencer and synth), as fast as it can be made, into
// a 48 kHz stereo 16-bit WAV file. Raises on failure.
void renderToFile(const std::string& input, const std::string& output);
