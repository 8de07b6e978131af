#pragma once
// The one FluidSynth synthesizer with its SoundFont. Nothing is loaded until
// a MIDI file can be wanted: startLoad() loads it on a background thread
// ("tonvale-sf-load"), and the first MIDI open waits for that load (starting
// it if it was never started). Once loaded it is kept.
//
// Every member runs on the owner's thread.

#include <fluidsynth.h>

#include <memory>
#include <string>
#include <thread>

namespace media {

class SynthHost {
public:
    explicit SynthHost(int sampleRate) : sampleRate_(sampleRate) {}
    ~SynthHost();
    SynthHost(const SynthHost&) = delete;
    SynthHost& operator=(const SynthHost&) = delete;

    // Returns at once; does nothing once a load has started.
    void startLoad();

    // The loaded synth, waiting for the load. Raises EMCIDeviceError when no
    // SoundFont could be found or loaded.
    fluid_synth_t* synth();

private:
    struct SettingsDeleter {
        void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
    };
    struct SynthDeleter {
        void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
    };

    void load();

    const int sampleRate_;
    bool started_ = false;
    std::thread loader_;
    // Declared before the synth, which must go first.
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings_;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth_;
    std::string error_;  // set by the loader when it fails
};

}  // namespace media
