#pragma once
// The one FluidSynth synthesizer with its SoundFont. Loading starts on a
// background thread ("tonvale-sf-load") when the host is made, so neither
// start-up nor the window waits for it; the first MIDI open waits if needed.

#include <fluidsynth.h>

#include <string>
#include <thread>

namespace media {

class SynthHost {
public:
    explicit SynthHost(int sampleRate);
    ~SynthHost();
    SynthHost(const SynthHost&) = delete;
    SynthHost& operator=(const SynthHost&) = delete;

    // Owner's thread: the loaded synth. Raises EMCIDeviceError when no
    // SoundFont could be found or loaded.
    fluid_synth_t* synth();

private:
    void load();

    std::thread loader_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::string error_;  // set by the loader when it fails
};

}  // namespace media
