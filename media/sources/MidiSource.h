#pragma once
// The MIDI sequencer: plays a Song into the FluidSynth synth, splitting the
// render at event times so that each event sounds at its own frame.

#include "media/libraries/FluidLibrary.h"
#include "media/smf/Song.h"
#include "media/sources/Source.h"
#include "media/sources/Synth.h"

#include <memory>
#include <optional>

namespace media {

class SynthHost;

// How the sound of a song ends.
enum class MidiEnding {
    // At the song's length (its last event), the last 5 ms faded out
    // linearly to silence on the last frame unless something follows: a
    // play, whose length is the file's.
    FadedAtLength,
    // The notes still sounding at the last event are released and rendered
    // until the sound has fallen below -90 dBFS, for at most 5 s more, whose
    // last 100 ms fade out to silence: a render.
    RingingOut,
};

class MidiSource : public Source {
public:
    // Takes the host's synth (see SynthHost.h), waiting for its load; raises
    // EMCIDeviceError when the host has none. Its lease is taken before the
    // first play (prepareToStart, else at the first seek) or from the song
    // before (takeOver), and kept for as long as the source lives.
    MidiSource(smf::Song song, SynthHost& host, MidiEnding ending = MidiEnding::FadedAtLength);

    // The gain the synth's frames are scaled by, before the ending judges or
    // fades them; 1 unless set. Before the first seek or take-over, on the
    // thread that then drives the source.
    void setGain(float gain) { gain_ = gain; }

    DeviceType deviceType() const override { return DeviceType::Sequencer; }
    bool waitsForLoad(std::function<void()> whenLoaded) override;
    uint32_t lengthMs() const override { return song_.lengthMs; }
    void seekMs(uint32_t ms) override;
    int render(float* out, int frames) override;
    void prepareToStart() override;
    void prepareToFollow() override;
    void setFollower(Source* next) override;
    bool takeOver(Source& previous) override;

private:
    void leaseSynth();
    void resetControllers();
    void keepPresets();
    int renderSong(float* out, int frames);
    int renderTail(float* out, int frames);
    void synthesize(float* out, int frames);
    void send(const smf::MidiEvent& event);
    void sendEventsDue();
    void releaseNotes();
    void resetSynth();
    void awaitPresets();

    smf::Song song_;
    SynthHost* host_;                     // used only by prepareToStart, on the owner's thread
    std::shared_ptr<Synth> synthHolder_;  // the synth leased, or to be leased
    std::optional<SynthLease> synthLease_;
    fluid_synth_t* synth_ = nullptr;  // the leased synth's
    const FluidLibrary fluid_;        // a copy: the synth may be replaced by a fresh one
    const MidiEnding ending_;
    float gain_ = 1;
    bool followed_ = false;  // something follows: the end is not faded out
    // The song's presets, kept loaded while the source lives; no event is
    // sent before their load is done, so that no render waits for the SoundFont.
    std::shared_ptr<KeptSong> presetsKept_;
    size_t next_ = 0;          // the first event not yet sent
    int64_t cursor_ = 0;       // the next frame to render, past the song's end in its tail
    int64_t quietFrames_ = 0;  // the tail's frames below -90 dBFS since the last louder one
    bool tailEnded_ = false;
};

}  // namespace media
