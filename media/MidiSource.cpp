#include "media/MidiSource.h"

#include "media/AudioOutput.h"
#include "media/SynthHost.h"

#include <algorithm>

namespace media {
namespace {

constexpr int kSynthBlockFrames = 64;  // FluidSynth renders in blocks of this size

}  // namespace

MidiSource::MidiSource(midi::Song song, SynthHost& host)
    : song_(std::move(song)),
      synthLease_(host.lease()),
      synth_(synthLease_->get()),
      fluid_(synthLease_->fluid())
{
}

// The synth may serve a later source: leave it silent before the lease ends.
MidiSource::~MidiSource() { resetSynth(); }

// Back to the power-on state with nothing sounding. FluidSynth 2.3 applies
// a reset to its voices only when it next renders, and note-ons sent before
// that bring the old voices back; so the voices are cut and one silent block
// is rendered before any new event.
void MidiSource::resetSynth()
{
    fluid_.fluid_synth_system_reset(synth_);
    fluid_.fluid_synth_all_sounds_off(synth_, -1);
    float block[2 * kSynthBlockFrames];
    fluid_.fluid_synth_write_float(synth_, kSynthBlockFrames, block, 0, 2, block, 1, 2);
}

// Feeder thread. Starts from a reset synth and replays the state events that
// come before the new position (programs, controllers, bends, sysex), so that
// what plays on sounds as if played from the start; sounding notes are cut.
void MidiSource::seekMs(uint32_t ms)
{
    const int64_t frame = std::min<int64_t>(int64_t{ms} * song_.sampleRate / 1000, song_.endFrame);
    resetSynth();
    for (size_t index : midi::chaseEvents(song_, frame)) send(song_.events[index]);
    const auto first = std::lower_bound(song_.events.begin(), song_.events.end(), frame,
                                        [](const midi::MidiEvent& e, int64_t f) { return e.frame < f; });
    next_ = static_cast<size_t>(first - song_.events.begin());
    cursor_ = frame;
}

// Feeder thread. Renders up to the end of the song (its last event); the notes
// still sounding there are released and their tail is not rendered.
int MidiSource::render(float* out, int frames)
{
    int produced = 0;
    while (produced < frames) {
        sendEventsDue();
        int64_t until = std::min<int64_t>(cursor_ + (frames - produced), song_.endFrame);
        if (next_ < song_.events.size()) until = std::min(until, song_.events[next_].frame);
        if (until <= cursor_) break;  // at the end: every event is sent
        const int count = static_cast<int>(until - cursor_);
        float* at = out + produced * kOutputChannels;
        fluid_.fluid_synth_write_float(synth_, count, at, 0, kOutputChannels, at, 1, kOutputChannels);
        cursor_ = until;
        produced += count;
    }
    if (produced < frames) releaseNotes();
    return produced;
}

void MidiSource::sendEventsDue()
{
    while (next_ < song_.events.size() && song_.events[next_].frame <= cursor_) send(song_.events[next_++]);
}

void MidiSource::releaseNotes() { fluid_.fluid_synth_all_notes_off(synth_, -1); }

void MidiSource::send(const midi::MidiEvent& e)
{
    const int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case 0x80: fluid_.fluid_synth_noteoff(synth_, channel, e.data1); break;
    case 0x90: fluid_.fluid_synth_noteon(synth_, channel, e.data1, e.data2); break;
    case 0xA0: fluid_.fluid_synth_key_pressure(synth_, channel, e.data1, e.data2); break;
    case 0xB0: fluid_.fluid_synth_cc(synth_, channel, e.data1, e.data2); break;
    case 0xC0:
        fluid_.fluid_synth_program_change(synth_, channel, e.data1);
        synthLease_->keepPresetOf(channel);
        break;
    case 0xD0: fluid_.fluid_synth_channel_pressure(synth_, channel, e.data1); break;
    case 0xE0: fluid_.fluid_synth_pitch_bend(synth_, channel, e.data1 | (e.data2 << 7)); break;
    case 0xF0: {
        // FluidSynth takes the message without its F0 and F7 framing.
        const char* data = reinterpret_cast<const char*>(song_.sysexData.data()) + e.sysexOffset;
        int length = static_cast<int>(e.sysexLength);
        if (length > 0 && static_cast<uint8_t>(data[length - 1]) == 0xF7) --length;
        if (length > 0) fluid_.fluid_synth_sysex(synth_, data, length, nullptr, nullptr, nullptr, 0);
        break;
    }
    default: break;
    }
}

}  // namespace media
