#pragma once
// One FluidSynth synthesizer with the SoundFont loaded, and the keeper of
// that SoundFont's presets that it shares with every other synth of it (see
// PresetKeeper.h), so that a preset's samples stay loaded across a reset.
//
// The synth is driven by one thread at a time: the MIDI source that holds
// its lease (claim() to release()), on its feeder's thread. The lease is
// taken on the owner's thread and may end on the feeder's, when a feeder that
// was given up on ends its source itself; the release publishes every write
// the lessee made to whoever claims the synth next.

#include "media/libraries/FluidLibrary.h"
#include "media/sources/PresetKeeper.h"

#include <atomic>
#include <memory>
#include <string>

namespace media {

class Synth {
public:
    // Makes the synth with `soundFont` loaded; its presets are kept by
    // `keeper`. Raises EMCIDeviceError when the SoundFont cannot be loaded.
    // Any thread.
    Synth(const FluidLibrary& fluid, int sampleRate, const std::string& soundFont,
          std::shared_ptr<PresetKeeper> keeper);
    ~Synth();
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    // Another synth with the same SoundFont and keeper. Any thread.
    std::shared_ptr<Synth> sibling() const;

    // True when the synth was free and is now leased by the caller.
    bool claim();
    // Ends the lease; the lessee no longer touches the synth.
    void release();

    // The lessee's thread.
    fluid_synth_t* get() const { return synth_.get(); }
    const FluidLibrary& fluid() const { return fluid_; }
    // Any thread.
    PresetKeeper& keeper() const { return *keeper_; }
    // The lessee's thread: FluidSynth renders in blocks of kSynthBlockFrames
    // and applies events at their starts; the lessee counts the frames it
    // renders here, so that a song can start on a block's start whatever was
    // rendered before (and so sound the same after any song as alone).
    static constexpr int kSynthBlockFrames = 64;
    void rendered(int frames) { blockPhase_ = (blockPhase_ + frames) % kSynthBlockFrames; }
    int framesToBlockStart() const { return (kSynthBlockFrames - blockPhase_) % kSynthBlockFrames; }

private:
    using Settings = std::unique_ptr<fluid_settings_t, FluidDeleter<fluid_settings_t>>;
    using Synthesizer = std::unique_ptr<fluid_synth_t, FluidDeleter<fluid_synth_t>>;

    const FluidLibrary fluid_;  // a copy: the synth may outlive the host that loaded the library
    const std::shared_ptr<PresetKeeper> keeper_;
    const int sampleRate_;
    const std::string soundFont_;
    int blockPhase_ = 0;  // the lessee's
    std::atomic<bool> leased_{false};
    Settings settings_;  // declared before the synth, so that the synth goes first
    Synthesizer synth_;
};

// A synth claimed by its holder, released when the lease is destroyed. It
// shares the synth's ownership: whichever of the host and the lessee lets go
// last frees it.
class SynthLease {
public:
    explicit SynthLease(std::shared_ptr<Synth> claimed) : synth_(std::move(claimed)) {}
    ~SynthLease()
    {
        if (synth_) synth_->release();
    }
    SynthLease(SynthLease&&) = default;
    SynthLease& operator=(SynthLease&&) = delete;

    Synth* operator->() const { return synth_.get(); }
    const std::shared_ptr<Synth>& synth() const { return synth_; }

private:
    std::shared_ptr<Synth> synth_;
};

}  // namespace media
