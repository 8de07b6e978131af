#pragma once

#include <string>

// Renders `input` from its start to its end through the player's own
// source (decoder, or sequencer and synth) on the calling thread, as fast as
// it can be made, into a 48 kHz stereo 16-bit WAV file. Raises on failure.
void renderToFile(const std::string& input, const std::string& output);
