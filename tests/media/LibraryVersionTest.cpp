// A library is loaded only when its functions carry the version the engine
// was built against, as linking would require: a library of the same names
// in another version of the interface is refused with the loader's clear
// message, though a lookup by name alone would take it.

#include "media/MediaError.h"
#include "media/libraries/SndfileLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace media {
namespace {

TEST(LibraryVersion, ALibraryWhoseFunctionsHaveAnotherVersionIsRefused)
{
    const std::string path = TONVALE_WRONG_VERSION_SNDFILE;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(handle) << dlerror();
    ASSERT_TRUE(dlsym(handle, "sf_open_fd")) << "the stand-in lacks the function by name";
    try {
        loadSndfileLibrary(path);
        FAIL() << "the library of another version was loaded";
    } catch (const EMCIDeviceError& e) {
        const std::string said = e.what();
        EXPECT_EQ(said.rfind("libsndfile (" + path + ") could not be loaded: ", 0), 0u) << "said: " << said;
        EXPECT_NE(said.find("sf_open_fd"), std::string::npos) << "said: " << said;
        EXPECT_NE(said.find("libsndfile.so.1.0"), std::string::npos) << "said: " << said;
    }
}

TEST(LibraryVersion, TheInstalledLibraryHasTheVersion)
{
    EXPECT_NO_THROW(loadSndfileLibrary(kSndfileLibrary));
}

}  // namespace
}  // namespace media
