/*
 * Loads FluidSynth at run time and fills a table of function pointers, looking up each listed
 * function by name.
 */
#include "media/FluidLibrary.h"

namespace media {

FluidLibrary loadFluidLibrary(const std::string& soname)
{
    const SharedLibrary library("FluidSynth", soname);
    FluidLibrary fluid;
#define TONVALE_FLUID_RESOLVE(name) library.resolve(fluid.name, #name);
    TONVALE_FLUID_FUNCTIONS(TONVALE_FLUID_RESOLVE)
#undef TONVALE_FLUID_RESOLVE
    return fluid;
}

}  // namespace media
