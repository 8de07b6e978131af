#include "media/SynthHost.h"

#include "media/MediaError.h"
#include "media/SoundFontLocator.h"

#include <pthread.h>

namespace media {
namespace {

// FluidSynth reports to stderr by default; failures reach the user as errors instead.
void silenceFluidSynthLog()
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
}

}  // namespace

SynthHost::~SynthHost()
{
    if (loader_.joinable()) loader_.join();
}

void SynthHost::startLoad()
{
    if (started_) return;
    started_ = true;
    // The settings are made here, on the owner's thread: FluidSynth asks SDL
    // for its audio devices while making them, and SDL must not be used from
    // two threads while the owner opens its output.
    silenceFluidSynthLog();
    settings_.reset(new_fluid_settings());
    fluid_settings_setnum(settings_.get(), "synth.sample-rate", sampleRate_);
    // Only one thread at a time drives the synth (the feeder of the open
    // device, joined before the next one starts), so its API lock is not needed.
    fluid_settings_setint(settings_.get(), "synth.threadsafe-api", 0);
    loader_ = std::thread([this] { load(); });
}

fluid_synth_t* SynthHost::synth()
{
    startLoad();
    if (loader_.joinable()) loader_.join();  // hand-off: the loader's writes are visible after join
    if (!error_.empty()) throw EMCIDeviceError(error_);
    return synth_.get();
}

// Loader thread.
void SynthHost::load()
{
    pthread_setname_np(pthread_self(), "tonvale-sf-load");
    const SoundFontChoice choice = locateSoundFont();
    if (choice.path.empty()) {
        error_ = "MIDI files cannot be played: no SoundFont was found (looked at " + choice.lookedAt + ")";
        return;
    }
    synth_.reset(new_fluid_synth(settings_.get()));
    if (!synth_ || fluid_synth_sfload(synth_.get(), choice.path.c_str(), 1) == FLUID_FAILED) {
        error_ = "MIDI files cannot be played: the SoundFont " + choice.path + " could not be loaded";
    }
}

}  // namespace media
