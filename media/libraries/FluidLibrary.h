#pragma once
// FluidSynth's functions, loaded from its shared library when MIDI is first
// wanted rather than linked: the library and the tree it pulls in (glib,
// the audio servers' clients, libinstpatch, readline...) would otherwise be
// loaded and initialised at every start, before the window shows, even by a
// player that only ever plays WAV files. <fluidsynth.h> gives the types and
// the signatures only.

#include "media/libraries/SharedLibrary.h"

#include <fluidsynth.h>

#include <string>

namespace media {

inline constexpr const char* kFluidSynthLibrary = "libfluidsynth.so.3";

// Every FluidSynth function the engine calls, named as in <fluidsynth.h>.
#define TONVALE_FLUID_FUNCTIONS(X)                                                                           \
    X(new_fluid_settings)                                                                                    \
    X(delete_fluid_settings)                                                                                 \
    X(fluid_settings_setint)                                                                                 \
    X(fluid_settings_setnum)                                                                                 \
    X(fluid_set_log_function)                                                                                \
    X(fluid_audio_driver_register)                                                                           \
    X(new_fluid_synth)                                                                                       \
    X(delete_fluid_synth)                                                                                    \
    X(fluid_synth_sfload)                                                                                    \
    X(fluid_synth_program_select)                                                                            \
    X(fluid_synth_unset_program)                                                                             \
    X(fluid_synth_system_reset)                                                                              \
    X(fluid_synth_all_notes_off)                                                                             \
    X(fluid_synth_all_sounds_off)                                                                            \
    X(fluid_synth_write_float)                                                                               \
    X(fluid_synth_noteon)                                                                                    \
    X(fluid_synth_noteoff)                                                                                   \
    X(fluid_synth_key_pressure)                                                                              \
    X(fluid_synth_cc)                                                                                        \
    X(fluid_synth_program_change)                                                                            \
    X(fluid_synth_channel_pressure)                                                                          \
    X(fluid_synth_pitch_bend)                                                                                \
    X(fluid_synth_sysex)

struct FluidLibrary {
    TONVALE_FLUID_FUNCTIONS(TONVALE_LIBRARY_POINTER)
};

// Deletes a FluidSynth object with the library's delete function for it.
template <typename T>
struct FluidDeleter {
    void (*destroy)(T*) = nullptr;
    void operator()(T* object) const { destroy(object); }
};

// Loads the library `soname` and resolves every function of the table. The
// library stays loaded for the rest of the process. Raises EMCIDeviceError
// ("FluidSynth (soname) could not be loaded: why") when it cannot. Any thread.
FluidLibrary loadFluidLibrary(const std::string& soname = kFluidSynthLibrary);

}  // namespace media
