#include "media/FluidLibrary.h"

#include "media/MediaError.h"

#include <dlfcn.h>

namespace media {
namespace {

[[noreturn]] void failLoad(const std::string& soname)
{
    const char* why = dlerror();
    throw EMCIDeviceError("FluidSynth (" + soname +
                          ") could not be loaded: " + (why ? why : "unknown reason"));
}

}  // namespace

FluidLibrary loadFluidLibrary(const std::string& soname)
{
    // Never closed: FluidSynth's dependencies are not made to be unloaded, and
    // a second load only counts the handle up.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) failLoad(soname);
    FluidLibrary fluid;
#define TONVALE_FLUID_RESOLVE(name)                                                                          \
    fluid.name = reinterpret_cast<decltype(fluid.name)>(dlsym(handle, #name));                               \
    if (!fluid.name) failLoad(soname);
    TONVALE_FLUID_FUNCTIONS(TONVALE_FLUID_RESOLVE)
#undef TONVALE_FLUID_RESOLVE
    return fluid;
}

}  // namespace media
