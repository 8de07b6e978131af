/*
 * Builds a FluidSynth synthesizer from its settings with the SoundFont loaded, and passes it
 * between lessees through one atomic flag. Creation and destruction run under PresetKeeper's
 * exclusive hold; claim() and release() take no lock.
 */
#include "media/sources/Synth.h"

#include "media/MediaError.h"

namespace media {

Synth::Synth(const FluidLibrary& fluid, int sampleRate, const std::string& soundFont,
             std::shared_ptr<PresetKeeper> keeper)
    : fluid_(fluid),
      keeper_(std::move(keeper)),
      sampleRate_(sampleRate),
      soundFont_(soundFont),
      settings_(fluid.new_fluid_settings(), {fluid.delete_fluid_settings})
{
    // Only the lessee drives a synth, so its API lock is not needed.
    fluid_.fluid_settings_setint(settings_.get(), "synth.threadsafe-api", 0);
    fluid_.fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
    fluid_.fluid_settings_setnum(settings_.get(), "synth.sample-rate", sampleRate);
    // Held to the end of the constructor, so it covers both making the synth and loading the
    // SoundFont.
    const auto noLoad = PresetKeeper::exclusive();
    synth_ = Synthesizer(fluid_.new_fluid_synth(settings_.get()), {fluid_.delete_fluid_synth});
    if (!synth_ || fluid_.fluid_synth_sfload(synth_.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        throw EMCIDeviceError("MIDI files cannot be played: the SoundFont " + soundFont +
                              " could not be loaded");
}

Synth::~Synth()
{
    const auto noLoad = PresetKeeper::exclusive();
    // Reset here because members are destroyed after this body, when noLoad is already gone.
    synth_.reset();
}

std::shared_ptr<Synth> Synth::sibling() const
{
    return std::make_shared<Synth>(fluid_, sampleRate_, soundFont_, keeper_);
}

bool Synth::claim()
{
    bool free = false;
    // The strong form never fails spuriously, so false means really leased and SynthHost::lease()
    // makes no needless sibling.
    return leased_.compare_exchange_strong(free, true, std::memory_order_acq_rel);
}

void Synth::release() { leased_.store(false, std::memory_order_release); }

}  // namespace media
