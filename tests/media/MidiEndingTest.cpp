// How a MIDI song's sound ends. A render keeps the release of the notes still
// sounding at the last event until it falls silent (within 5 s, the last
// 100 ms of a release cut there faded out); a play ends
// at the file's length, its last 5 ms faded out in a straight line to 0 on the
// last frame, so that the end never clicks.

#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include "media/output/AudioOutput.h"
#include "media/player/RenderMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace media::test {
namespace {

using namespace media::smf::test;

// Division 96 at the default 120 beats a minute: 96 ticks are half a second.
constexpr int64_t kEndFrame = kOutputRate / 2;
constexpr uint32_t kLengthMs = 500;
constexpr int64_t kFadeFrames = kOutputRate * 5 / 1000;
constexpr float kSilence = 3.1623e-5f;  // -90 dBFS

// A loud note on `program` from the start; released `releasedBeforeEnd`
// ticks before the end of the track, or still held there when 0.
void writeNote(const std::string& path, uint8_t program, uint32_t releasedBeforeEnd)
{
    Bytes events = event(0, {0xC0, program}) + event(0, {0x90, 60, 120});
    if (releasedBeforeEnd > 0) events = events + event(96 - releasedBeforeEnd, {0x80, 60, 0});
    writeBytes(path,
               header(0, 1, 96) + track(events + endOfTrack(releasedBeforeEnd ? releasedBeforeEnd : 96)));
}

std::vector<float> renderAll(const std::string& path)
{
    std::vector<float> all;
    renderMedia(path, [&](const float* frames, int count) {
        all.insert(all.end(), frames, frames + kOutputChannels * count);
    });
    return all;
}

// The loudest sample of frames [from, to).
float peak(const std::vector<float>& frames, int64_t from, int64_t to)
{
    float loudest = 0;
    for (int64_t i = from * kOutputChannels; i < to * kOutputChannels; ++i)
        loudest = std::max(loudest, std::abs(frames[size_t(i)]));
    return loudest;
}

TEST(MidiEnding, ARenderKeepsTheReleaseUntilItIsSilentWithinFiveSeconds)
{
    TempFolder dir;
    const auto path = dir.path("release.mid");
    writeNote(path, 0, 6);  // a piano note released just before the end
    const auto rendered = renderAll(path);
    const int64_t frames = int64_t(rendered.size()) / kOutputChannels;

    ASSERT_GT(frames, kEndFrame + kOutputRate / 100) << "the render stopped at the last event";
    EXPECT_GT(peak(rendered, kEndFrame, kEndFrame + kOutputRate / 100), 0.001f)
        << "nothing of the release after the last event";
    EXPECT_LE(frames, kEndFrame + 5 * kOutputRate) << "the tail went on past 5 s";
    EXPECT_LT(peak(rendered, frames - kOutputRate / 100, frames), kSilence) << "the render ends aloud";
}

TEST(MidiEnding, ARenderCutAtFiveSecondsFadesItsLast100MsToSilence)
{
    TempFolder dir;
    const auto path = dir.path("pedal.mid");
    // An organ note held by the pedal past its note-off: it sounds on at the cut.
    writeBytes(path, header(0, 1, 96) +
                         track(event(0, {0xC0, 19}) + event(0, {0xB0, 64, 127}) + event(0, {0x90, 60, 120}) +
                               event(48, {0x80, 60, 0}) + endOfTrack(48)));
    const auto rendered = renderAll(path);
    const int64_t frames = int64_t(rendered.size()) / kOutputChannels;
    ASSERT_EQ(frames, kEndFrame + 5 * kOutputRate) << "the held note did not ring to the cap";

    const int64_t ms = kOutputRate / 1000;
    const int64_t fadeFrom = frames - 100 * ms;
    // The organ's level wavers by a third from one 10 ms to the next: the
    // fade is judged against the loudest of the 300 ms before it.
    const float held = peak(rendered, fadeFrom - 300 * ms, fadeFrom);
    ASSERT_GT(held, 0.01f) << "the note is not sounding at the cap";
    EXPECT_GT(peak(rendered, fadeFrom - 20 * ms, fadeFrom), held * 0.5f) << "faded before the last 100 ms";
    for (int64_t from = 0; from < 100; from += 10) {
        const float gain = float(100 - from) / 100;
        EXPECT_LE(peak(rendered, fadeFrom + from * ms, fadeFrom + (from + 10) * ms), held * gain)
            << from << " ms into the last 100 ms";
    }
    EXPECT_EQ(rendered[size_t((frames - 1) * kOutputChannels)], 0.0f);
    EXPECT_EQ(rendered[size_t((frames - 1) * kOutputChannels + 1)], 0.0f);
}

TEST(MidiEnding, APlayEndsAtItsLengthFadedOutToZeroOnTheLastFrame)
{
    TempFolder dir;
    const auto path = dir.path("held.mid");
    writeNote(path, 19, 0);  // an organ note held to the end: loud up to the last frame
    // The render is the same sound unfaded, and goes on past the end.
    const auto unfaded = renderAll(path);
    ASSERT_GT(unfaded.size(), size_t(kEndFrame * kOutputChannels));
    ASSERT_GT(peak(unfaded, kEndFrame - kFadeFrames, kEndFrame), 0.05f) << "the note is not loud at the end";

    PulledPlayer p;
    p.openFile(path);
    EXPECT_EQ(p.player.length(), kLengthMs);
    p.player.play();
    const auto played = p.pullToEnd();
    ASSERT_GE(played.size(), size_t(kEndFrame * kOutputChannels));

    const int64_t fadeFrom = kEndFrame - kFadeFrames;
    for (int64_t f = 0; f < fadeFrom; ++f) {
        for (int c = 0; c < kOutputChannels; ++c) {
            const size_t i = size_t(f * kOutputChannels + c);
            ASSERT_EQ(played[i], unfaded[i]) << "frame " << f << " before the fade";
        }
    }
    for (int64_t f = fadeFrom; f < kEndFrame; ++f) {
        const double gain = double(kEndFrame - 1 - f) / double(kFadeFrames - 1);
        for (int c = 0; c < kOutputChannels; ++c) {
            const size_t i = size_t(f * kOutputChannels + c);
            ASSERT_NEAR(played[i], unfaded[i] * gain, 1e-6) << "frame " << f << " of the fade";
        }
    }
    EXPECT_EQ(played[size_t((kEndFrame - 1) * kOutputChannels)], 0.0f);
    EXPECT_EQ(played[size_t((kEndFrame - 1) * kOutputChannels + 1)], 0.0f);
    EXPECT_EQ(peak(played, kEndFrame, int64_t(played.size()) / kOutputChannels), 0.0f)
        << "the play went on past the file's length";
}

}  // namespace
}  // namespace media::test
