#pragma once
// One FluidSynth synthesizer with the SoundFont loaded, and its keeper: a
// second synth that is never reset or rendered and only holds every preset
// played selected, so that their samples stay loaded across songs (a reset
// unselects the presets, which would free their samples; see SynthHost.h).
//
// The synth is driven by one thread at a time: the MIDI source that holds
// its lease (claim() to release()), on its feeder's thread. The lease is
// taken on the owner's thread and may end on the feeder's, when a feeder that
// was given up on ends its source itself; the release publishes every write
// the lessee made to whoever claims the synth next.
//
// The keeper is driven only by the preset loads keepPresets() starts, one at
// a time ("tonvale-sf-load" threads). Their samples go to FluidSynth's sample
// cache, which every synth of the process shares under its own lock: once a
// load is done, the synth selects those presets without reading the SoundFont.

#include "media/libraries/FluidLibrary.h"
#include "media/sources/MidiPresets.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace media {

// A preset load in the background, done once its samples are loaded.
class PresetLoad {
public:
    // Any thread.
    void wait();
    // True when not done yet: `whenDone` is then called once it is, on the
    // load's thread (in place of any given before).
    bool pending(std::function<void()> whenDone);
    // The load's thread.
    void finish();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    std::function<void()> whenDone_;
};

class Synth : public std::enable_shared_from_this<Synth> {
public:
    // Makes the synth and its keeper with `soundFont` loaded. Raises
    // EMCIDeviceError when the SoundFont cannot be loaded. Any thread.
    Synth(const FluidLibrary& fluid, int sampleRate, const std::string& soundFont);
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    // True when the synth was free and is now leased by the caller.
    bool claim();
    // Ends the lease; the lessee no longer touches the synth.
    void release();

    // The lessee's thread.
    fluid_synth_t* get() const { return synth_.get(); }
    const FluidLibrary& fluid() const { return fluid_; }

    // Loads the samples of `presets` and keeps them loaded, in the
    // background. Any thread.
    std::shared_ptr<PresetLoad> keepPresets(std::vector<Preset> presets);

private:
    using Settings = std::unique_ptr<fluid_settings_t, FluidDeleter<fluid_settings_t>>;
    using Synthesizer = std::unique_ptr<fluid_synth_t, FluidDeleter<fluid_synth_t>>;

    Settings newSettings() const;
    Synthesizer newSynth(fluid_settings_t* settings) const;
    void makeKeeper(const std::string& soundFont);
    void keep(const std::vector<Preset>& presets);
    bool select(int channel, Preset preset);

    const FluidLibrary fluid_;  // a copy: the synth may outlive the host that loaded the library
    std::atomic<bool> leased_{false};
    // Each synth is declared after its settings, so that it goes first.
    Settings settings_;
    Synthesizer synth_;
    Settings keeperSettings_;
    Synthesizer keeper_;  // none if it could not be made: samples are then loaded again as needed
    int keeperFont_ = 0;
    std::mutex keeperMutex_;        // held by the preset load that drives the keeper
    std::unordered_set<int> kept_;  // bank * 128 + program of every preset kept; guarded by keeperMutex_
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

private:
    std::shared_ptr<Synth> synth_;
};

}  // namespace media
