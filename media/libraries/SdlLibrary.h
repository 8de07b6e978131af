#pragma once
// SDL2's functions, loaded from its shared library on first use rather than
// linked: with the tree it pulls in (the X11, Wayland, ALSA and PulseAudio
// clients) it would otherwise be loaded at every start, before the window
// shows. <SDL.h> gives the types and the signatures only.

#include "media/libraries/SharedLibrary.h"

#include <SDL.h>

namespace media {

// Every SDL function the output calls, named as in <SDL.h>.
#define TONVALE_SDL_FUNCTIONS(X)                                                                             \
    X(SDL_InitSubSystem)                                                                                     \
    X(SDL_QuitSubSystem)                                                                                     \
    X(SDL_GetError)                                                                                          \
    X(SDL_SetHint)                                                                                           \
    X(SDL_OpenAudioDevice)                                                                                   \
    X(SDL_CloseAudioDevice)                                                                                  \
    X(SDL_PauseAudioDevice)                                                                                  \
    X(SDL_LockAudioDevice)                                                                                   \
    X(SDL_UnlockAudioDevice)                                                                                 \
    X(SDL_GetAudioDeviceStatus)

struct SdlLibrary {
    TONVALE_SDL_FUNCTIONS(TONVALE_LIBRARY_POINTER)
};

// Loaded by the first call, which later calls wait for; a load that failed is
// tried again by the next call. Raises EMCIDeviceError ("SDL2
// (libSDL2-2.0.so.0) could not be loaded: why"). Any thread.
const SdlLibrary& sdl();

}  // namespace media
