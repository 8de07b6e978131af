// FluidSynth is loaded when MIDI is first wanted: a library that cannot be
// loaded, or one that lacks its functions, makes the MIDI open fail with an
// error naming the library and the loader's reason.

#include "media/MediaError.h"
#include "media/sources/MidiSource.h"
#include "media/sources/SynthHost.h"

#include <gtest/gtest.h>

#include <string>

namespace media {
namespace {

struct BadLibraryCase {
    const char* name;
    const char* library;
    const char* reason;  // part of the loader's reason
};

class BadFluidLibrary : public ::testing::TestWithParam<BadLibraryCase> {};

TEST_P(BadFluidLibrary, MidiOpenFailsNamingTheLibraryAndTheReason)
{
    SynthHost host(48000, GetParam().library);
    host.startLoad();
    try {
        MidiSource source(smf::Song{}, host);
        FAIL() << "the MIDI open succeeded";
    } catch (const EMCIDeviceError& e) {
        const std::string said = e.what();
        EXPECT_EQ(said.rfind("FluidSynth (" + std::string(GetParam().library) + ") could not be loaded: ", 0),
                  0u)
            << "said: " << said;
        EXPECT_NE(said.find(GetParam().reason), std::string::npos) << "said: " << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFluidLibrary,
                         ::testing::Values(BadLibraryCase{"Missing", "libtonvale-no-such-fluidsynth.so.3",
                                                          "cannot open shared object file"},
                                           BadLibraryCase{"WithoutTheFunctions", "libm.so.6",
                                                          "new_fluid_settings"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace media
