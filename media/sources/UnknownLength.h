#pragma once
// The length of a stream whose header does not give it: libsndfile then
// reports SF_COUNT_MAX frames (a FLAC file written to a pipe, whose encoder
// could not go back to note its total).

#include "media/sources/SndfileHandle.h"

#include <functional>

namespace media {

// Opens the file afresh at its start; null when it cannot.
using SndfileReopen = std::function<SndfileHandle()>;

// Finds the frames of `file`, open at its start with `channels` channels:
// the last frame a seek reaches, by doubling then halving (a few dozen seeks,
// each a short search of the file, so an open stays fast), and the frames
// read from there to the end. A failed seek leaves a libsndfile handle
// unusable, so `reopen` replaces it then. A stream no seek gets far into is
// counted from its start, up to about a minute and a half of audio at
// 48 kHz: beyond that the length is what was counted. Returns with `file`
// at its start (null if it could not be opened again).
sf_count_t findFrames(SndfileHandle& file, const SndfileReopen& reopen, int channels);

}  // namespace media
