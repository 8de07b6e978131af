#pragma once
// The system's audio output through SDL2 (respecting SDL_AUDIODRIVER).

#include "media/AudioOutput.h"

#include <memory>

namespace media {

// Owner's thread. Raises EMCIDeviceError when no output can be opened.
std::shared_ptr<AudioOutput> openSdlOutput();

}  // namespace media
