#pragma once
// The one FluidSynth synthesizer with its SoundFont. Nothing is loaded until
// a MIDI file can be wanted: startLoad() loads it on a background thread
// ("tonvale-sf-load"), and the first MIDI open waits for that load (starting
// it if it was never started). Once loaded it is kept.
//
// Samples are loaded as songs select presets, not the whole SoundFont up
// front, so that a large SoundFont costs only what is played. A reset between
// songs unselects every preset, which would free their samples and make each
// later song load them again; so every preset played is also selected on a
// keeper synth of its own that is never reset or rendered, and its samples
// stay loaded.
//
// FluidSynth itself is loaded by the loader thread too (see FluidLibrary.h).
//
// startLoad() and synth() run on the owner's thread; keepPresetOf() on the
// thread that drives the synth (the feeder of the open MIDI device).

#include "media/FluidLibrary.h"

#include <memory>
#include <string>
#include <thread>
#include <unordered_set>

namespace media {

class SynthHost {
public:
    // `library` is FluidSynth's shared library, to be loaded by the first load.
    explicit SynthHost(int sampleRate, std::string library = kFluidSynthLibrary)
        : sampleRate_(sampleRate),
          library_(std::move(library))
    {
    }
    ~SynthHost();
    SynthHost(const SynthHost&) = delete;
    SynthHost& operator=(const SynthHost&) = delete;

    // Returns at once; does nothing once a load has started.
    void startLoad();

    // The loaded synth, waiting for the load. Raises EMCIDeviceError when
    // FluidSynth or a SoundFont could not be found or loaded.
    fluid_synth_t* synth();

    // FluidSynth's functions; valid once synth() has returned.
    const FluidLibrary& fluid() const { return fluid_; }

    // Keeps the samples of the preset now selected on `channel` loaded.
    void keepPresetOf(int channel);

private:
    using Settings = std::unique_ptr<fluid_settings_t, FluidDeleter<fluid_settings_t>>;
    using Synth = std::unique_ptr<fluid_synth_t, FluidDeleter<fluid_synth_t>>;

    void load();
    Settings newSettings() const;
    Synth newSynth(fluid_settings_t* settings) const;
    void loadKeeper(const std::string& soundFont);

    const int sampleRate_;
    const std::string library_;
    bool started_ = false;
    std::thread loader_;
    FluidLibrary fluid_;  // set by the loader
    // Each synth is declared after its settings, so that it goes first.
    Settings settings_;
    Synth synth_;
    Settings keeperSettings_;
    Synth keeper_;  // none if it could not be made: samples are then loaded again as needed
    int keeperFont_ = 0;
    std::unordered_set<int> kept_;  // bank * 128 + program of every preset kept
    std::string error_;             // set by the loader when it fails
};

}  // namespace media
