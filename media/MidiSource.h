#pragma once
// The MIDI sequencer: plays a Song into the FluidSynth synth, splitting the
// render at event times so that each event sounds at its own frame.

#include "media/FluidLibrary.h"
#include "media/Source.h"
#include "media/Synth.h"
#include "media/midi/Song.h"

namespace media {

class SynthHost;

class MidiSource : public Source {
public:
    // Leases a synth from the host for as long as the source lives (see
    // SynthHost.h). Raises EMCIDeviceError when the host has none.
    MidiSource(midi::Song song, SynthHost& host);
    ~MidiSource() override;

    DeviceType deviceType() const override { return DeviceType::Sequencer; }
    uint32_t lengthMs() const override { return song_.lengthMs; }
    void seekMs(uint32_t ms) override;
    int render(float* out, int frames) override;

private:
    void send(const midi::MidiEvent& event);
    void sendEventsDue();
    void releaseNotes();
    void resetSynth();

    midi::Song song_;
    SynthLease synthLease_;
    fluid_synth_t* synth_;
    const FluidLibrary& fluid_;  // the leased synth's
    size_t next_ = 0;            // the first event not yet sent
    int64_t cursor_ = 0;         // the next frame to render
};

}  // namespace media
