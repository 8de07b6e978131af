#pragma once
// The tracks in a capture of the output (raw interleaved 32-bit float stereo
// at 48 kHz, as SDL's disk driver writes it), told apart by their tone.
//
// A sounding stretch is a run of frames in which a channel stands above the
// silence threshold and the left channel crosses zero upwards once a period
// of one tone (a track that follows another without a break starts a
// stretch where the period changes); its frequency is its count of upward
// zero crossings over its length. Stretches of the same frequency that
// follow one another are one track, so that a dropout inside a track (a
// late feeder on a busy machine) neither splits it nor changes its sounding
// length. Neighbouring tracks must therefore differ in tone.

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

inline constexpr int kCaptureRate = 48000;

struct Track {
    double hz;           // over all its sounding frames
    int64_t firstFrame;  // its first sounding frame
    int64_t soundingFrames;
    int64_t gapFrames;  // silent frames before it (from the capture's start for the first)
};

// Raises when the file cannot be read.
std::vector<Track> tracksInCapture(const std::string& capturePath);

}  // namespace e2e
