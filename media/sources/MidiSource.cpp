#include "media/sources/MidiSource.h"

#include "media/output/AudioOutput.h"
#include "media/sources/MidiPresets.h"
#include "media/sources/SynthHost.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace media {
namespace {

constexpr int kSynthBlockFrames = Synth::kSynthBlockFrames;
constexpr int kFadeMs = 5;              // a play's fade-out before its end
constexpr int kLongestTailMs = 5000;    // a render's release after the last event
constexpr int kTailFadeMs = 100;        // the fade-out of a release cut at kLongestTailMs
constexpr float kSilence = 3.1623e-5f;  // -90 dBFS
constexpr int kQuietMs = 10;            // below kSilence this long, the tail has ended
constexpr int kMidiChannels = 16;       // the synth's, as FluidSynth makes it by default

// Scales the `frames` frames of `out`, which start at frame `firstFrame`, by
// a fade-out from 1 on frame `fadeFrom` down to 0 on the last frame before
// `end`, a straight line; frames before `fadeFrom` keep their level.
void fadeOut(float* out, int64_t firstFrame, int frames, int64_t fadeFrom, int64_t end)
{
    const int64_t lastFrame = end - 1;
    const int64_t steps = lastFrame - fadeFrom;
    for (int64_t f = std::max(firstFrame, fadeFrom); f < firstFrame + frames; ++f) {
        const float gain = steps > 0 ? static_cast<float>(lastFrame - f) / static_cast<float>(steps) : 0.0f;
        for (int c = 0; c < kOutputChannels; ++c) out[(f - firstFrame) * kOutputChannels + c] *= gain;
    }
}

}  // namespace

MidiSource::MidiSource(smf::Song song, SynthHost& host, MidiEnding ending)
    : song_(std::move(song)),
      host_(&host),
      synthHolder_(host.synth()),
      fluid_(synthHolder_->fluid()),
      ending_(ending)
{
}

// The owner's thread: the host makes a fresh synth when its own is still leased.
void MidiSource::prepareToStart()
{
    if (synthLease_) return;
    synthLease_.emplace(host_->lease());
    synthHolder_ = synthLease_->synth();
    synth_ = synthHolder_->get();
}

// Feeder thread. A synth still leased (by a song whose feeder was given up
// on) stays with it: this song gets one of its own, with the same SoundFont.
void MidiSource::leaseSynth()
{
    if (synthLease_) return;
    if (!synthHolder_->claim()) {
        synthHolder_ = synthHolder_->sibling();
        synthHolder_->claim();
    }
    synthLease_.emplace(synthHolder_);
    synth_ = synthHolder_->get();
}

void MidiSource::keepPresets()
{
    if (!presetsKept_) presetsKept_ = synthHolder_->keeper().keep(presetsSounded(song_));
}

// The look-ahead's thread: the presets load while the song before plays.
void MidiSource::prepareToFollow() { keepPresets(); }

// Feeder thread: what follows starts right after the last frame, unfaded.
void MidiSource::setFollower(Source* next) { followed_ = next != nullptr; }

// Feeder thread: a song that follows another on its synth takes the synth
// over as the other left it, its notes released and still sounding, and
// starts from the controllers' power-on values; any other starts as a seek
// to its beginning does.
bool MidiSource::takeOver(Source& previous)
{
    auto* before = dynamic_cast<MidiSource*>(&previous);
    if (!before || before->synthHolder_ != synthHolder_ || !before->synthLease_) {
        seekMs(0);
        return true;
    }
    synthLease_.emplace(std::move(*before->synthLease_));
    before->synthLease_.reset();
    before->synth_ = nullptr;
    synth_ = synthHolder_->get();
    resetControllers();
    keepPresets();
    next_ = 0;
    cursor_ = 0;
    quietFrames_ = 0;
    tailEnded_ = false;
    return true;
}

// What a reset sets on every channel, without cutting the voices that sound
// (FluidSynth's system reset cuts them): controllers (the sustain pedal
// among them, so held notes go into their release), volume, pan,
// expression, the effects' sends, the bend and its range, bank and program.
void MidiSource::resetControllers()
{
    for (int channel = 0; channel < kMidiChannels; ++channel) {
        fluid_.fluid_synth_cc(synth_, channel, 121, 0);
        for (const auto& [controller, value] : {std::pair{7, 100},
                                                {10, 64},
                                                {11, 127},
                                                {91, 40},
                                                {93, 0},
                                                {101, 0},
                                                {100, 0},
                                                {6, 2},
                                                {38, 0},
                                                {101, 127},
                                                {100, 127}})
            fluid_.fluid_synth_cc(synth_, channel, controller, value);
        fluid_.fluid_synth_pitch_bend(synth_, channel, 8192);
        if (channel != 9) fluid_.fluid_synth_cc(synth_, channel, 0, 0);
        fluid_.fluid_synth_program_change(synth_, channel, 0);
    }
}

// Feeder thread.
bool MidiSource::waitsForLoad(std::function<void()> whenLoaded)
{
    return presetsKept_ && presetsKept_->loaded->pending(std::move(whenLoaded));
}

// Feeder thread, before any event is sent.
void MidiSource::awaitPresets()
{
    if (presetsKept_) presetsKept_->loaded->wait();
}

// Back to the power-on state with nothing sounding. FluidSynth 2.3 applies
// a reset to its voices only when it next renders, and note-ons sent before
// that bring the old voices back; so the voices are cut and silence is
// rendered before any new event: up to the next block's start, and one block.
void MidiSource::resetSynth()
{
    fluid_.fluid_synth_system_reset(synth_);
    fluid_.fluid_synth_all_sounds_off(synth_, -1);
    float block[2 * kSynthBlockFrames];
    const int frames = synthHolder_->framesToBlockStart() + kSynthBlockFrames;
    for (int left = frames; left > 0; left -= kSynthBlockFrames) {
        const int count = std::min(left, kSynthBlockFrames);
        fluid_.fluid_synth_write_float(synth_, count, block, 0, 2, block, 1, 2);
    }
    synthHolder_->rendered(frames);
}

// Feeder thread. Every render follows a seek, and every seek starts from a
// reset synth (a source ends leaving the synth as it is), then replays the
// state events that come before the new position (programs, controllers,
// bends, sysex), so that what plays on sounds as if played from the start;
// sounding notes are cut. The first seek starts the load of the song's presets.
void MidiSource::seekMs(uint32_t ms)
{
    const int64_t frame = std::min<int64_t>(int64_t{ms} * song_.sampleRate / 1000, song_.endFrame);
    leaseSynth();
    resetSynth();
    // Started only now, so that the reset before does not wait for the load.
    keepPresets();
    const std::vector<size_t> chased = smf::chaseEvents(song_, frame);
    if (!chased.empty()) awaitPresets();
    for (size_t index : chased) send(song_.events[index]);
    const auto first = std::lower_bound(song_.events.begin(), song_.events.end(), frame,
                                        [](const smf::MidiEvent& e, int64_t f) { return e.frame < f; });
    next_ = static_cast<size_t>(first - song_.events.begin());
    cursor_ = frame;
    quietFrames_ = 0;
    tailEnded_ = false;
}

// Feeder thread. Renders up to the end of the song (its last event), where
// the notes still sounding are released; then, as the ending says, either
// stops there (the last frames faded out) or renders their release.
int MidiSource::render(float* out, int frames)
{
    awaitPresets();
    int produced = renderSong(out, frames);
    if (produced < frames) {
        releaseNotes();
        if (ending_ == MidiEnding::RingingOut)
            produced += renderTail(out + produced * kOutputChannels, frames - produced);
    }
    return produced;
}

// Feeder thread: the song's frames from the cursor up to its end.
int MidiSource::renderSong(float* out, int frames)
{
    int produced = 0;
    while (produced < frames) {
        sendEventsDue();
        int64_t until = std::min<int64_t>(cursor_ + (frames - produced), song_.endFrame);
        if (next_ < song_.events.size()) until = std::min(until, song_.events[next_].frame);
        if (until <= cursor_) break;  // at the end: every event is sent
        const int count = static_cast<int>(until - cursor_);
        float* at = out + produced * kOutputChannels;
        synthesize(at, count);
        if (ending_ == MidiEnding::FadedAtLength && !followed_) {
            const int64_t fadeFrom = song_.endFrame - int64_t{song_.sampleRate} * kFadeMs / 1000;
            fadeOut(at, cursor_, count, std::max<int64_t>(0, fadeFrom), song_.endFrame);
        }
        cursor_ = until;
        produced += count;
    }
    return produced;
}

// Feeder thread: the sound after the song's end, up to the first frame that
// completes kQuietMs below kSilence, or kLongestTailMs, whose last kTailFadeMs
// fade out so that a release still sounding there (a note held by the pedal)
// ends without a click. Judged frame by frame, so that where it ends does not
// depend on the sizes asked for.
int MidiSource::renderTail(float* out, int frames)
{
    const int64_t last = song_.endFrame + int64_t{song_.sampleRate} * kLongestTailMs / 1000;
    const int64_t fadeFrom = last - int64_t{song_.sampleRate} * kTailFadeMs / 1000;
    const int64_t quietEnough = int64_t{song_.sampleRate} * kQuietMs / 1000;
    int produced = 0;
    while (produced < frames && !tailEnded_ && cursor_ < last) {
        int count =
            static_cast<int>(std::min<int64_t>({frames - produced, kSynthBlockFrames, last - cursor_}));
        float* at = out + produced * kOutputChannels;
        synthesize(at, count);
        for (int i = 0; i < count; ++i) {
            const bool quiet = std::abs(at[i * kOutputChannels]) < kSilence &&
                               std::abs(at[i * kOutputChannels + 1]) < kSilence;
            quietFrames_ = quiet ? quietFrames_ + 1 : 0;
            if (quietFrames_ >= quietEnough) {
                count = i + 1;
                tailEnded_ = true;
            }
        }
        fadeOut(at, cursor_, count, fadeFrom, last);
        cursor_ += count;
        produced += count;
    }
    return produced;
}

// Feeder thread: the synth's next `frames` frames at the source's gain.
void MidiSource::synthesize(float* out, int frames)
{
    fluid_.fluid_synth_write_float(synth_, frames, out, 0, kOutputChannels, out, 1, kOutputChannels);
    synthHolder_->rendered(frames);
    if (gain_ == 1.0f) return;
    for (int i = 0; i < frames * kOutputChannels; ++i) out[i] *= gain_;
}

void MidiSource::sendEventsDue()
{
    while (next_ < song_.events.size() && song_.events[next_].frame <= cursor_) send(song_.events[next_++]);
}

void MidiSource::releaseNotes() { fluid_.fluid_synth_all_notes_off(synth_, -1); }

void MidiSource::send(const smf::MidiEvent& e)
{
    const int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case 0x80: fluid_.fluid_synth_noteoff(synth_, channel, e.data1); break;
    case 0x90: fluid_.fluid_synth_noteon(synth_, channel, e.data1, e.data2); break;
    case 0xA0: fluid_.fluid_synth_key_pressure(synth_, channel, e.data1, e.data2); break;
    case 0xB0: fluid_.fluid_synth_cc(synth_, channel, e.data1, e.data2); break;
    case 0xC0: fluid_.fluid_synth_program_change(synth_, channel, e.data1); break;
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
