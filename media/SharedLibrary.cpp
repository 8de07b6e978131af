/*
 * Opens a library on construction and looks up its functions by name, turning a failure of either
 * step into an EMCIDeviceError.
 */
#include "media/SharedLibrary.h"

#include "media/MediaError.h"

#include <dlfcn.h>

namespace media {

SharedLibrary::SharedLibrary(std::string name, std::string soname)
    : name_(std::move(name)),
      soname_(std::move(soname)),
      handle_(dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_) fail();
}

void* SharedLibrary::address(const char* symbol) const
{
    void* found = dlsym(handle_, symbol);
    if (!found) fail();
    return found;
}

void SharedLibrary::fail() const
{
    // Read once into a local, because dlerror clears its message when it returns it.
    const char* why = dlerror();
    throw EMCIDeviceError(name_ + " (" + soname_ +
                          ") could not be loaded: " + (why ? why : "unknown reason"));
}

}  // namespace media
