#include "media/libraries/SharedLibrary.h"

#include "media/MediaError.h"

#include <dlfcn.h>

namespace media {

SharedLibrary::SharedLibrary(LibraryName library)
    : library_(std::move(library)),
      handle_(dlopen(library_.soname.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_) fail();
}

void* SharedLibrary::address(const char* symbol) const
{
    // By version where the library has one: as linking would, this refuses a
    // function of the same name from another version of the interface.
    void* found =
        library_.version.empty() ? dlsym(handle_, symbol) : dlvsym(handle_, symbol, library_.version.c_str());
    if (!found) fail();
    return found;
}

void SharedLibrary::fail() const
{
    const char* why = dlerror();
    throw EMCIDeviceError(library_.name + " (" + library_.soname +
                          ") could not be loaded: " + (why ? why : "unknown reason"));
}

}  // namespace media
