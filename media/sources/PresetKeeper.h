#pragma once
// Keeps the samples of the songs to keep loaded: the song playing and the one
// that follows, each as long as its MIDI source is open. A second synth with
// the SoundFont, never reset or rendered, holds their presets selected; with
// FluidSynth's dynamic sample loading a preset's samples stay loaded while
// any synth has it selected, and go when none has (a reset unselects every
// preset, so a seek would otherwise read them again). Their samples go to
// FluidSynth's sample cache, which every synth of the process shares under
// its own lock: once a song's presets are kept, a synth selects them without
// reading the SoundFont.
//
// A song's presets are loaded in the background when it is first kept, one
// load at a time ("tonvale-sf-load" threads); each load also lets go of the
// presets that no song kept any longer sounds, before it loads, and gives
// their memory back to the system, so that what stays loaded follows the
// songs open, not those played before.

#include "media/libraries/FluidLibrary.h"
#include "media/sources/MidiPresets.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace media {

// A song's presets loading in the background, done once their samples are.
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

// One song kept: its presets stay loaded for as long as this lives.
struct KeptSong {
    explicit KeptSong(std::vector<Preset> p) : presets(std::move(p)) {}
    const std::vector<Preset> presets;
    const std::shared_ptr<PresetLoad> loaded = std::make_shared<PresetLoad>();
};

class PresetKeeper : public std::enable_shared_from_this<PresetKeeper> {
public:
    // A keeper of `soundFont`'s presets. When its synth cannot be made it
    // keeps nothing: samples are then loaded as the synths select them.
    static std::shared_ptr<PresetKeeper> make(const FluidLibrary& fluid, const std::string& soundFont);
    // Frees the samples of what it keeps, under exclusive().
    ~PresetKeeper();
    PresetKeeper(const PresetKeeper&) = delete;
    PresetKeeper& operator=(const PresetKeeper&) = delete;

    // Keeps `presets`, the presets one song sounds, for as long as the result
    // lives; its load starts at once. Any thread.
    std::shared_ptr<KeptSong> keep(std::vector<Preset> presets);

    // The presets kept loaded now, in order of bank and program. Any thread;
    // waits for a load that is running.
    std::vector<Preset> kept() const;

    // Held by every load of every keeper, and while any other synth is made
    // or deleted, which loads or frees samples: no load runs meanwhile.
    // (FluidSynth's sample cache, which all share, has a lock of its own
    // that ThreadSanitizer does not see.)
    static std::unique_lock<std::mutex> exclusive();

private:
    using Settings = std::unique_ptr<fluid_settings_t, FluidDeleter<fluid_settings_t>>;
    using Synthesizer = std::unique_ptr<fluid_synth_t, FluidDeleter<fluid_synth_t>>;

    PresetKeeper(const FluidLibrary& fluid, const std::string& soundFont);
    void update();
    std::vector<Preset> presetsOfSongsKept();
    bool letGo(const std::vector<Preset>& wanted);
    void select(Preset preset);
    bool selectOn(int channel, Preset preset);

    const FluidLibrary fluid_;  // a copy: the keeper may outlive the host that loaded the library
    Settings settings_;         // declared before the synth, so that the synth goes first
    Synthesizer synth_;         // none if it could not be made
    int font_ = 0;

    // Guarded by the loads' lock (exclusive()), which is taken before songsMutex_.
    std::map<int, int> channelOf_;  // bank * 128 + program kept -> the channel that selects it
    std::vector<int> freeChannels_;
    std::mutex songsMutex_;
    std::vector<std::weak_ptr<const KeptSong>> songs_;  // in order of keep(); expired once let go
};

}  // namespace media
