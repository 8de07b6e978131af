// MIDI at its level: a measured song renders at -18 LUFS integrated with no
// true peak above -1 dBTP, whether FluidSynth made it faint or loud; a song
// played before it is measured gets its SoundFont's gain, and the play
// measures it for its next play.

#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include "media/loudness/LoudnessMeter.h"
#include "media/player/RenderMedia.h"
#include "media/sources/MidiLoudness.h"
#include "media/sources/OpenMediaSource.h"
#include "media/sources/SynthHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace media::test {
namespace {

using namespace media::smf::test;

// Two seconds of chords on `program` at `velocity`, a chord every quarter.
Bytes chords(uint8_t program, uint8_t velocity)
{
    // No tempo is set, so the MIDI default of 120 quarters a minute holds: four beats of 96 ticks
    // at half a second each give the two seconds.
    Bytes events = event(0, {0xC0, program});
    for (int beat = 0; beat < 4; ++beat) {
        for (uint8_t key : {48, 55, 60, 64, 67, 72}) events = events + event(0, {0x90, key, velocity});
        // Only the first key of the list, 48, waits the 96 ticks of the quarter; the other five
        // note-offs follow at delta 0, so the whole chord ends at once and the next one starts on
        // that same tick.
        for (uint8_t key : {48, 55, 60, 64, 67, 72})
            events = events + event(key == 48 ? 96 : 0, {0x80, key, 0});
    }
    return header(0, 1, 96) + track(events + endOfTrack(0));
}

// Gathers the chunks renderMedia hands to its callback into one interleaved buffer. The callback
// counts frames, not floats, hence the factor kOutputChannels in the range it copies.
std::vector<float> renderAll(const std::string& path)
{
    std::vector<float> all;
    renderMedia(path, [&](const float* frames, int count) {
        all.insert(all.end(), frames, frames + kOutputChannels * count);
    });
    return all;
}

// The first `frames` frames of the song as FluidSynth alone makes them.
std::vector<float> unlevelled(const std::string& path, int frames)
{
    // A synth of its own, and the source used directly with no player in between, so no level is
    // applied: this is the reference the tests multiply by the gain they expect.
    SynthHost synth(kOutputRate);
    const auto source = openMediaSource(path, synth);
    source->seekMs(0);
    std::vector<float> out(size_t(frames) * kOutputChannels);
    // render returns the frames it made, which may be fewer than asked for; cutting the buffer to
    // them keeps unrendered zeros out of the comparisons, which run over this size.
    out.resize(size_t(source->render(out.data(), frames)) * kOutputChannels);
    return out;
}

// The instrument and velocity decide how loud the synth makes the song before levelling. The name
// becomes part of the test's name, so it may hold only letters and digits.
struct Song {
    const char* name;
    uint8_t program;
    uint8_t velocity;
};

class MeasuredSong : public testing::TestWithParam<Song> {};

// The test asks for no measure beforehand, so the render has to reach the level by itself. The
// finished samples are then metered independently: loudness may miss the target by 2 LU either
// way, while the peak has a hard upper limit only.
TEST_P(MeasuredSong, RendersAtTheTargetLoudnessWithNoTruePeakAboveTheCeiling)
{
    TempFolder dir;
    const auto path = dir.path("song.mid");
    writeBytes(path, chords(GetParam().program, GetParam().velocity));
    const auto rendered = renderAll(path);
    LoudnessMeter meter(kOutputRate, LoudnessMeter::Peak::TruePeak);
    meter.add(rendered.data(), rendered.size() / kOutputChannels);
    EXPECT_NEAR(meter.integratedLufs(), kTargetLufs, 2.0);
    EXPECT_LE(meter.truePeakDb(), -1.0);
}

INSTANTIATE_TEST_SUITE_P(Songs, MeasuredSong,
                         testing::Values(Song{"FaintPiano", 0, 45}, Song{"LoudOrgan", 19, 127},
                                         Song{"LoudBrass", 61, 127}),
                         [](const testing::TestParamInfo<Song>& info) {
                             return std::string(info.param.name);
                         });

TEST(MidiLevel, APlayBeforeTheMeasureHasTheSoundFontsGainAndMeasuresTheSongForItsNextPlay)
{
    TempFolder dir;
    const auto path = dir.path("song.mid");
    writeBytes(path, chords(0, 60));
    constexpr int kFrames = kOutputRate / 2;
    // Taken from a separate synth, so that the player below starts on its own and both sides cover
    // the same first half second.
    const auto alone = unlevelled(path, kFrames);

    PulledPlayer first;
    first.openFile(path);
    first.player.play();
    const auto unmeasured = first.pull(kFrames);
    SynthHost synth(kOutputRate);
    synth.lease();
    // Decibels to an amplitude factor, 10^(dB/20): -20 dB would give 0.1. It is narrowed to float
    // before use because the samples are compared for exact equality, and a product made in double
    // could differ in the last bit.
    const float soundFontGain = float(std::pow(10.0, soundFontGainDb(synth.soundFont()) / 20));
    for (size_t i = 0; i < alone.size(); ++i)
        ASSERT_EQ(unmeasured[i], alone[i] * soundFontGain) << "sample " << i;

    // The play measures the song as it goes, up to its end here; the cache
    // is written in the background.
    first.pullToEnd();
    const SongKey key = *songKey(path, synth.soundFont());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Asks a new MidiLoudness every 10 ms. The deadline turns a measure that never arrives into a
    // failure after 20 seconds instead of a test that hangs.
    while (!MidiLoudness().measured(key)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never measured";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const float measuredGain = MidiLoudness().gainFor(key);
    // If both gains were equal, the comparison below would pass even for a play that ignored the
    // measure.
    ASSERT_NE(measuredGain, soundFontGain);
    // A second player opens the same file after the measure is stored, so the measured gain must
    // hold from its very first sample.
    PulledPlayer next;
    next.openFile(path);
    next.player.play();
    const auto measured = next.pull(kFrames);
    for (size_t i = 0; i < alone.size(); ++i)
        ASSERT_EQ(measured[i], alone[i] * measuredGain) << "sample " << i;
}

// Measures one song in three ways, each kept apart: the background measure and the immediate one
// get a cache of their own in the temporary folder, the play uses the default one. None can thus
// pass by reading what another wrote.
TEST(MidiLevel, APlayTheBackgroundMeasureAndTheRendersMeasureFindTheSameLoudness)
{
    TempFolder dir;
    const auto path = dir.path("song.mid");
    writeBytes(path, chords(19, 90));
    SynthHost synth(kOutputRate);
    synth.lease();
    const SongKey key = *songKey(path, synth.soundFont());

    MidiLoudness inBackground(dir.path("background"));
    inBackground.measureInBackground(path);
    MidiLoudness now(dir.path("now"));
    now.measureNow(path);
    PulledPlayer played;
    played.openFile(path);
    played.player.play();
    played.pullToEnd();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for the two measures that finish on their own time; measureNow is not polled, its
    // result being read straight after.
    while (!inBackground.measured(key) || !MidiLoudness().measured(key)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never measured";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double measuredNow = LoudnessCache(dir.path("now")).find(key).value();
    // An entry that is missing compares unequal to a number, so this also fails if nothing was
    // stored. The two must agree exactly, whereas the play's own measure is allowed 0.05 of
    // difference.
    EXPECT_EQ(LoudnessCache(dir.path("background")).find(key), measuredNow);
    EXPECT_NEAR(LoudnessCache(LoudnessCache::defaultFile()).find(key).value(), measuredNow, 0.05);
}

TEST(MidiLevel, ASongOpenedToFollowIsMeasuredBeforeItsTurnAndPlaysAtItsLevel)
{
    TempFolder dir;
    const auto tone = dir.path("tone.wav");
    const auto song = dir.path("song.mid");
    // Longer than the stream renders ahead: the song takes over only once pulled to.
    writeRampWav(tone, kOutputRate, 2, 2 * kOutputRate);
    writeBytes(song, chords(0, 60));
    SynthHost synth(kOutputRate);
    synth.lease();
    const SongKey key = *songKey(song, synth.soundFont());

    PulledPlayer p;
    p.openFile(tone);
    p.player.play();
    p.player.setNext(song);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Nothing is pulled from the output while this waits, so the tone cannot end and the measure
    // has to come from setNext, not from the song being heard.
    while (!MidiLoudness().measured(key)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never measured";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto heard = p.pullToEnd();
    const auto ended = p.notices.next();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(p.player.wentOnTo(*ended, song));
    const auto played = p.pull(kOutputRate / 2);

    const auto alone = unlevelled(song, kOutputRate / 2);
    const float gain = MidiLoudness().gainFor(key);
    // Index of the first sample after the two-second tone: at 48000 frames a second and two
    // channels, 2 * 48000 * 2 = 192000.
    const size_t seam = size_t(2 * kOutputRate) * kOutputChannels;
    // The pull to the tone's end may already have run into the song. Those samples come first,
    // then the ones pulled later, so the song is compared from its first sample with no gap at the
    // change.
    std::vector<float> after(heard.begin() + std::ptrdiff_t(seam), heard.end());
    after.insert(after.end(), played.begin(), played.end());
    ASSERT_GE(after.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) ASSERT_EQ(after[i], alone[i] * gain) << "sample " << i;
}

}  // namespace
}  // namespace media::test
