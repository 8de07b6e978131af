#include "media/sources/SynthHost.h"

#include "media/MediaError.h"
#include "media/sources/SoundFontLocator.h"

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

}  // namespace

SynthHost::~SynthHost()
{
    std::lock_guard lock(mutex_);
    if (loader_.joinable()) loader_.join();
}

void SynthHost::startLoad()
{
    std::lock_guard lock(mutex_);
    startLoadLocked();
}

bool SynthHost::loadStarted() const
{
    std::lock_guard lock(mutex_);
    return started_;
}

SynthLease SynthHost::lease()
{
    std::lock_guard lock(mutex_);
    loadedLocked();
    if (!synth_->claim()) {
        // Still leased by a source whose feeder was given up on: it keeps
        // that synth, and the new source gets one of its own.
        synth_ = synth_->sibling();
        synth_->claim();
    }
    return SynthLease(synth_);
}

std::shared_ptr<Synth> SynthHost::synth()
{
    std::lock_guard lock(mutex_);
    loadedLocked();
    return synth_;
}

std::vector<Preset> SynthHost::presetsKept()
{
    std::lock_guard lock(mutex_);
    if (loader_.joinable()) loader_.join();
    return keeper_ ? keeper_->kept() : std::vector<Preset>{};
}

void SynthHost::startLoadLocked()
{
    if (started_) return;
    started_ = true;
    loader_ = std::thread([this] { load(); });
}

// Waits for the load, starting it if needed; raises when it failed.
void SynthHost::loadedLocked()
{
    startLoadLocked();
    if (loader_.joinable()) loader_.join();  // hand-off: the loader's writes are visible after join
    if (!error_.empty()) throw EMCIDeviceError(error_);
}

// Loader thread.
void SynthHost::load()
{
    pthread_setname_np(pthread_self(), "tonvale-sf-load");
    try {
        fluid_ = loadFluidLibrary(library_);
        prepareFluidSynth(fluid_);
        const SoundFontChoice choice = locateSoundFont();
        if (choice.path.empty())
            throw EMCIDeviceError("MIDI files cannot be played: no SoundFont was found (looked at " +
                                  choice.lookedAt + ")");
        soundFont_ = choice.path;
        keeper_ = PresetKeeper::make(fluid_, soundFont_);
        synth_ = std::make_shared<Synth>(fluid_, sampleRate_, soundFont_, keeper_);
    } catch (const EMCIDeviceError& e) {
        error_ = e.what();
    }
}

}  // namespace media
