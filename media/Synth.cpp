/*
 * Sets up a FluidSynth synth with its SoundFont, to be leased to one user at a time, and beside it
 * a second synth, the keeper, that makes no sound. Each new preset reported through keepPresetOf
 * is selected on a keeper channel of its own, so it stays selected somewhere after the playing
 * synth has moved on.
 */
#include "media/Synth.h"

#include "media/MediaError.h"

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

bool Synth::claim()
{
    bool free = false;
    // Succeeds only if no lease is out; the acquire pairs with the store in release(), so a new
    // lessee sees all that the last one did to the synth.
    return leased_.compare_exchange_strong(free, true, std::memory_order_acq_rel);
}

void Synth::release() { leased_.store(false, std::memory_order_release); }

Synth::Settings Synth::newSettings() const
{
    Settings settings(fluid_.new_fluid_settings(), {fluid_.delete_fluid_settings});
    // Only the lessee drives a synth, so its API lock is not needed.
    fluid_.fluid_settings_setint(settings.get(), "synth.threadsafe-api", 0);
    // Samples are loaded when a preset is selected and can be dropped once no channel uses it,
    // which is what the keeper prevents.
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
    // The keeper is optional: without it keepPresetOf does nothing and playing still works.
    if (keeperFont_ == FLUID_FAILED) keeper_.reset();
}

void Synth::keepPresetOf(int channel)
{
    int font = 0, bank = 0, program = 0;
    if (!keeper_ || kept_.size() >= kKeeperChannels ||
        fluid_.fluid_synth_get_program(synth_.get(), channel, &font, &bank, &program) != FLUID_OK) {
        return;
    }
    // Programs run from 0 to 127, so the key is unique: bank 128, program 5 gives 16389. A preset
    // already kept needs no second channel.
    if (!kept_.insert(bank * 128 + program).second) return;
    // The set's new size less one is the next unused channel: 0 for the first preset, 255 for the
    // last that fits.
    fluid_.fluid_synth_program_select(keeper_.get(), static_cast<int>(kept_.size()) - 1, keeperFont_, bank,
                                      program);
}

}  // namespace media
