#include "media/sources/Synth.h"

#include "media/MediaError.h"

#include <pthread.h>

#include <thread>

namespace media {
namespace {

constexpr int kKeeperChannels = 256;  // the most FluidSynth allows: every GM program and drum kit

}  // namespace

Synth::Synth(const FluidLibrary& fluid, int sampleRate, const std::string& soundFont)
    : fluid_(fluid),
      settings_(newSettings())
{
    fluid_.fluid_settings_setnum(settings_.get(), "synth.sample-rate", sampleRate);
    synth_ = newSynth(settings_.get());
    if (!synth_ || fluid_.fluid_synth_sfload(synth_.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        throw EMCIDeviceError("MIDI files cannot be played: the SoundFont " + soundFont +
                              " could not be loaded");
    makeKeeper(soundFont);
}

void PresetLoad::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done_; });
}

bool PresetLoad::pending(std::function<void()> whenDone)
{
    std::lock_guard lock(mutex_);
    if (!done_) whenDone_ = std::move(whenDone);
    return !done_;
}

void PresetLoad::finish()
{
    std::function<void()> whenDone;
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        whenDone = std::move(whenDone_);
    }
    changed_.notify_all();
    if (whenDone) whenDone();
}

bool Synth::claim()
{
    bool free = false;
    return leased_.compare_exchange_strong(free, true, std::memory_order_acq_rel);
}

void Synth::release() { leased_.store(false, std::memory_order_release); }

Synth::Settings Synth::newSettings() const
{
    Settings settings(fluid_.new_fluid_settings(), {fluid_.delete_fluid_settings});
    // Only the lessee drives a synth, so its API lock is not needed.
    fluid_.fluid_settings_setint(settings.get(), "synth.threadsafe-api", 0);
    fluid_.fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    return settings;
}

Synth::Synthesizer Synth::newSynth(fluid_settings_t* settings) const
{
    return Synthesizer(fluid_.new_fluid_synth(settings), {fluid_.delete_fluid_synth});
}

// The keeper only holds presets selected: one voice, no effects.
void Synth::makeKeeper(const std::string& soundFont)
{
    keeperSettings_ = newSettings();
    fluid_.fluid_settings_setint(keeperSettings_.get(), "synth.midi-channels", kKeeperChannels);
    fluid_.fluid_settings_setint(keeperSettings_.get(), "synth.polyphony", 1);
    fluid_.fluid_settings_setint(keeperSettings_.get(), "synth.reverb.active", 0);
    fluid_.fluid_settings_setint(keeperSettings_.get(), "synth.chorus.active", 0);
    keeper_ = newSynth(keeperSettings_.get());
    if (keeper_) keeperFont_ = fluid_.fluid_synth_sfload(keeper_.get(), soundFont.c_str(), 0);
    if (keeperFont_ == FLUID_FAILED) keeper_.reset();
}

std::shared_ptr<PresetLoad> Synth::keepPresets(std::vector<Preset> presets)
{
    auto load = std::make_shared<PresetLoad>();
    if (!keeper_ || presets.empty()) {
        load->finish();
        return load;
    }
    // Detached, so that closing the song never waits for the load; the load
    // keeps the synth alive.
    std::thread([self = shared_from_this(), presets = std::move(presets), load] {
        pthread_setname_np(pthread_self(), "tonvale-sf-load");
        self->keep(presets);
        load->finish();
    }).detach();
    return load;
}

// A preset load's thread.
void Synth::keep(const std::vector<Preset>& presets)
{
    std::lock_guard lock(keeperMutex_);
    for (const Preset& preset : presets) {
        if (kept_.size() >= kKeeperChannels) return;
        const int key = preset.bank * 128 + preset.program;
        if (kept_.count(key)) continue;
        // What the synth falls back to for a preset the SoundFont lacks.
        if (select(static_cast<int>(kept_.size()), preset) ||
            select(static_cast<int>(kept_.size()),
                   {preset.bank >= 128 ? 128 : 0, preset.bank >= 128 ? 0 : preset.program})) {
            kept_.insert(key);
        }
    }
}

// A preset load's thread, keeperMutex_ held.
bool Synth::select(int channel, Preset preset)
{
    return fluid_.fluid_synth_program_select(keeper_.get(), channel, keeperFont_, preset.bank,
                                             preset.program) == FLUID_OK;
}

}  // namespace media
