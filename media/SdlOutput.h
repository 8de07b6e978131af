#pragma once
// The system's audio output through SDL2 (respecting SDL_AUDIODRIVER).

#include "media/AudioOutput.h"

#include <memory>

namespace media {

// Owner's thread. Raises EMCIDeviceError when no output can be opened.
std::shared_ptr<AudioOutput> openSdlOutput();

// Loads SDL2 on a thread of its own and returns at once, so that the first
// output need not wait for the load (it waits for one under way). Once per
// process; later calls do nothing. Any thread.
void preloadSdlOutput();

}  // namespace media
