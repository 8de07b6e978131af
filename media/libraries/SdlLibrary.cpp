/*
 * Fills SDL2's function table on the first successful call and hands callers a reference to that
 * one process-wide table.
 */
#include "media/libraries/SdlLibrary.h"

namespace media {

const SdlLibrary& sdl()
{
    return loadLibraryOnce<SdlLibrary>({"SDL2", "libSDL2-2.0.so.0", ""},
                                       [](const SharedLibrary& library, SdlLibrary& table) {
                                           TONVALE_SDL_FUNCTIONS(TONVALE_LIBRARY_RESOLVE)
                                       });
}

}  // namespace media
