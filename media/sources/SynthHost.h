#pragma once
// The FluidSynth synthesizer with its SoundFont, leased to the MIDI sources,
// each of which drives a synth of its own (see Ownership). Nothing is loaded
// until a MIDI file can be wanted: startLoad() loads it on a background
// thread ("tonvale-sf-load"), and the first lease waits for that load
// (starting it if it was never started). Once loaded it is kept.
//
// Samples are loaded as songs select presets, not the whole SoundFont up
// front, so that a large SoundFont costs only what is played; the host's
// keeper keeps those of the songs open loaded (see PresetKeeper.h).
//
// Ownership. A MIDI source holds its synth's lease for as long as it lives,
// and the lease shares the synth's ownership. A feeder that was given up on
// (see Stream.h) may still render into its synth after its stream, and even
// the player, are gone: the synth lives on until that source ends, on the
// feeder's thread. A lease asked for while the synth is still leased gets a
// fresh synth with the same SoundFont, so that no two threads ever drive one
// synth; the one left behind is freed when its lease ends.
//
// A source opened to follow another takes the synth without a lease
// (synth()): at the seam it takes the lease of the song before it, or
// claims the synth on its feeder (see MidiSource.h).
//
// FluidSynth itself is loaded by the loader thread too (see FluidLibrary.h).
// Every function runs on any thread (the owner's, the player's look-ahead).

#include "media/libraries/FluidLibrary.h"
#include "media/sources/Synth.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    // Whether startLoad() or a lease has started the load.
    bool loadStarted() const;

    // A free synth, waiting for the load. Raises EMCIDeviceError when
    // FluidSynth or a SoundFont could not be found or loaded.
    SynthLease lease();
    // The synth leased next, not leased, waiting for the load; raises as lease().
    std::shared_ptr<Synth> synth();

    // The presets whose samples the keeper holds loaded now (see
    // PresetKeeper::kept); none before the load. The owner's thread.
    std::vector<Preset> presetsKept();
    // The SoundFont's path; empty before the load has ended.
    std::string soundFont() const
    {
        const std::lock_guard lock(mutex_);
        return soundFont_;
    }

private:
    void loadedLocked();
    void startLoadLocked();
    void load();

    const int sampleRate_;
    const std::string library_;
    mutable std::mutex mutex_;  // guards the rest; held while a caller waits for the load
    bool started_ = false;
    std::thread loader_;
    // Set by the loader.
    FluidLibrary fluid_;
    std::string soundFont_;
    std::shared_ptr<PresetKeeper> keeper_;  // shared by every synth made
    std::shared_ptr<Synth> synth_;          // the one leased next, unless it is still leased
    std::string error_;                     // set when the load failed
};

}  // namespace media
