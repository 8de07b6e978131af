/*
 * Opens FluidSynth and looks up each listed function by name, so a single missing one fails the
 * whole load.
 */
#include "media/libraries/FluidLibrary.h"

namespace media {

FluidLibrary loadFluidLibrary(const std::string& soname)
{
    return loadLibrary<FluidLibrary>({"FluidSynth", soname, ""},
                                     [](const SharedLibrary& library, FluidLibrary& table) {
                                         TONVALE_FLUID_FUNCTIONS(TONVALE_LIBRARY_RESOLVE)
                                     });
}

}  // namespace media
