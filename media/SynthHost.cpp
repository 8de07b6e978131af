#include "media/SynthHost.h"

#include "media/MediaError.h"
#include "media/SoundFontLocator.h"

#include <pthread.h>

#include <mutex>

namespace media {
namespace {

// Once per process, before FluidSynth is otherwise used. Its log goes to
// stderr by default; failures reach the user as errors instead. It plays
// through no audio driver of its own (we only render), so none is
// registered: making the settings then asks no audio system for devices.
void prepareFluidSynth(const FluidLibrary& fluid)
{
    static std::once_flag once;
    std::call_once(once, [&fluid] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid.fluid_set_log_function(level, nullptr, nullptr);
        const char* noDrivers[] = {nullptr};
        fluid.fluid_audio_driver_register(noDrivers);
    });
}

constexpr int kKeeperChannels = 256;  // the most FluidSynth allows: every GM program and drum kit

}  // namespace

SynthHost::~SynthHost()
{
    if (loader_.joinable()) loader_.join();
}

void SynthHost::startLoad()
{
    if (started_) return;
    started_ = true;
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
SynthHost::Settings SynthHost::newSettings() const
{
    Settings settings(fluid_.new_fluid_settings(), {fluid_.delete_fluid_settings});
    // Only one thread at a time drives a synth (the feeder of the open
    // device, joined before the next one starts), so its API lock is not needed.
    fluid_.fluid_settings_setint(settings.get(), "synth.threadsafe-api", 0);
    fluid_.fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    return settings;
}

// Loader thread.
SynthHost::Synth SynthHost::newSynth(fluid_settings_t* settings) const
{
    return Synth(fluid_.new_fluid_synth(settings), {fluid_.delete_fluid_synth});
}

// Loader thread.
void SynthHost::load()
{
    pthread_setname_np(pthread_self(), "tonvale-sf-load");
    try {
        fluid_ = loadFluidLibrary(library_);
    } catch (const EMCIDeviceError& e) {
        error_ = e.what();
        return;
    }
    prepareFluidSynth(fluid_);
    settings_ = newSettings();
    fluid_.fluid_settings_setnum(settings_.get(), "synth.sample-rate", sampleRate_);
    const SoundFontChoice choice = locateSoundFont();
    if (choice.path.empty()) {
        error_ = "MIDI files cannot be played: no SoundFont was found (looked at " + choice.lookedAt + ")";
        return;
    }
    synth_ = newSynth(settings_.get());
    if (!synth_ || fluid_.fluid_synth_sfload(synth_.get(), choice.path.c_str(), 1) == FLUID_FAILED) {
        error_ = "MIDI files cannot be played: the SoundFont " + choice.path + " could not be loaded";
        return;
    }
    loadKeeper(choice.path);
}

// Loader thread: the keeper synth, which only holds presets selected.
void SynthHost::loadKeeper(const std::string& soundFont)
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

void SynthHost::keepPresetOf(int channel)
{
    int font = 0, bank = 0, program = 0;
    if (!keeper_ || kept_.size() >= kKeeperChannels ||
        fluid_.fluid_synth_get_program(synth_.get(), channel, &font, &bank, &program) != FLUID_OK) {
        return;
    }
    if (!kept_.insert(bank * 128 + program).second) return;
    fluid_.fluid_synth_program_select(keeper_.get(), static_cast<int>(kept_.size()) - 1, keeperFont_, bank,
                                      program);
}

}  // namespace media
