#include "media/sources/PresetKeeper.h"

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <set>
#include <thread>

namespace media {
namespace {

constexpr int kChannels = 256;  // the most FluidSynth allows: every GM program and drum kit, twice over
constexpr int kDrumBank = 128;

int keyOf(Preset preset) { return preset.bank * 128 + preset.program; }

}  // namespace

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

// One load at a time in the process, every keeper's: FluidSynth's sample
// cache is the process's, shared by every synth under a lock of its own.
std::unique_lock<std::mutex> PresetKeeper::exclusive()
{
    static std::mutex loads;
    return std::unique_lock(loads);
}

std::shared_ptr<PresetKeeper> PresetKeeper::make(const FluidLibrary& fluid, const std::string& soundFont)
{
    return std::shared_ptr<PresetKeeper>(new PresetKeeper(fluid, soundFont));
}

// The keeper only holds presets selected: one voice, no effects.
PresetKeeper::PresetKeeper(const FluidLibrary& fluid, const std::string& soundFont)
    : fluid_(fluid),
      settings_(fluid.new_fluid_settings(), {fluid.delete_fluid_settings})
{
    fluid_.fluid_settings_setint(settings_.get(), "synth.threadsafe-api", 0);  // driven under exclusive()
    fluid_.fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
    fluid_.fluid_settings_setint(settings_.get(), "synth.midi-channels", kChannels);
    fluid_.fluid_settings_setint(settings_.get(), "synth.polyphony", 1);
    fluid_.fluid_settings_setint(settings_.get(), "synth.reverb.active", 0);
    fluid_.fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
    synth_ = Synthesizer(fluid_.new_fluid_synth(settings_.get()), {fluid_.delete_fluid_synth});
    if (synth_) font_ = fluid_.fluid_synth_sfload(synth_.get(), soundFont.c_str(), 0);
    if (font_ == FLUID_FAILED) synth_.reset();
    // Loaded without assigning presets: no channel selects one until asked to.
    for (int channel = kChannels - 1; synth_ && channel >= 0; --channel) freeChannels_.push_back(channel);
}

PresetKeeper::~PresetKeeper()
{
    const auto lock = exclusive();
    synth_.reset();
}

std::shared_ptr<KeptSong> PresetKeeper::keep(std::vector<Preset> presets)
{
    auto song = std::make_shared<KeptSong>(std::move(presets));
    if (!synth_) {
        song->loaded->finish();
        return song;
    }
    {
        std::lock_guard lock(songsMutex_);
        songs_.push_back(song);
    }
    // Detached, so that closing the song never waits for the load; the load
    // keeps the keeper alive.
    std::thread([self = shared_from_this(), loaded = song->loaded] {
        pthread_setname_np(pthread_self(), "tonvale-sf-load");
        self->update();
        loaded->finish();
    }).detach();
    return song;
}

std::vector<Preset> PresetKeeper::kept() const
{
    const auto lock = exclusive();
    std::vector<Preset> presets;
    for (const auto& [key, channel] : channelOf_) presets.push_back({key / 128, key % 128});
    return presets;
}

// A load's thread: lets go of the presets no song kept sounds, then selects
// those of every song kept (a song kept since this load started included).
void PresetKeeper::update()
{
    const auto lock = exclusive();
    const std::vector<Preset> wanted = presetsOfSongsKept();
    // The samples let go of are many blocks of the heap, which the allocator
    // would otherwise keep from the system for later allocations.
    if (letGo(wanted)) malloc_trim(0);
    for (const Preset& preset : wanted) select(preset);
}

// Every preset of the songs kept, each once, in the songs' order; the songs
// let go of are forgotten.
std::vector<Preset> PresetKeeper::presetsOfSongsKept()
{
    std::lock_guard lock(songsMutex_);
    std::erase_if(songs_, [](const std::weak_ptr<const KeptSong>& song) { return song.expired(); });
    std::vector<Preset> wanted;
    std::set<int> keys;
    for (const auto& weak : songs_) {
        if (const auto song = weak.lock()) {
            for (const Preset& preset : song->presets)
                if (keys.insert(keyOf(preset)).second) wanted.push_back(preset);
        }
    }
    return wanted;
}

// exclusive() held: unselecting a preset no other synth selects frees its
// samples. True when any was let go of.
bool PresetKeeper::letGo(const std::vector<Preset>& wanted)
{
    const size_t before = channelOf_.size();
    for (auto it = channelOf_.begin(); it != channelOf_.end();) {
        const bool stillWanted =
            std::any_of(wanted.begin(), wanted.end(), [&](Preset p) { return keyOf(p) == it->first; });
        if (stillWanted) {
            ++it;
            continue;
        }
        fluid_.fluid_synth_unset_program(synth_.get(), it->second);
        freeChannels_.push_back(it->second);
        it = channelOf_.erase(it);
    }
    return channelOf_.size() < before;
}

// exclusive() held: loads the preset's samples unless it is kept already;
// beyond kChannels presets, the rest are loaded as the synths select them.
void PresetKeeper::select(Preset preset)
{
    if (channelOf_.count(keyOf(preset)) || freeChannels_.empty()) return;
    const int channel = freeChannels_.back();
    // What the synth falls back to for a preset the SoundFont lacks.
    const Preset fallback{preset.bank >= kDrumBank ? kDrumBank : 0,
                          preset.bank >= kDrumBank ? 0 : preset.program};
    if (selectOn(channel, preset) || selectOn(channel, fallback)) {
        channelOf_[keyOf(preset)] = channel;
        freeChannels_.pop_back();
    }
}

bool PresetKeeper::selectOn(int channel, Preset preset)
{
    return fluid_.fluid_synth_program_select(synth_.get(), channel, font_, preset.bank, preset.program) ==
           FLUID_OK;
}

}  // namespace media
