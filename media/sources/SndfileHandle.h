#pragma once
// A libsndfile handle that closes itself.

#include "media/libraries/SndfileLibrary.h"

#include <memory>

namespace media {

struct SndfileClose {
    void operator()(SNDFILE* file) const { sndfile().sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileClose>;

}  // namespace media
