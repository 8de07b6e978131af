#pragma once
// Wave audio (and every other format libsndfile reads), streamed from disk and
// converted to the output's rate (by libsoxr) and to its stereo.

#include "media/sources/Source.h"

#include <memory>
#include <string>

namespace media {

// Takes ownership of `fd`, an open regular file, and closes it on failure. Raises EMCIDeviceError when
// libsndfile cannot read it or it has more channels than the player mixes down.
std::unique_ptr<Source> openSampledSource(int fd, const std::string& path);

}  // namespace media
