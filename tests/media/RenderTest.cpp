// The offline render (renderMedia, on the calling thread) gives exactly the
// frames the player hands to its output; for MIDI up to the play's fade-out
// before the end, after which the render rings out (MidiEndingTest.cpp).

#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include "media/player/RenderMedia.h"

#include <gtest/gtest.h>

namespace media::test {
namespace {

using namespace media::smf::test;

std::vector<float> renderAll(const std::string& path)
{
    std::vector<float> all;
    renderMedia(path,
                [&](const float* frames, int count) { all.insert(all.end(), frames, frames + 2 * count); });
    return all;
}

struct RenderCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    size_t sameSamples;  // where the play and the render part; 0: the render's end
};

class OfflineRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(OfflineRender, IsBitIdenticalToWhatThePlayerHandsOver)
{
    TempFolder dir;
    const auto path = dir.path("medium");
    GetParam().make(path);
    const std::vector<float> rendered = renderAll(path);
    ASSERT_FALSE(rendered.empty());

    PulledPlayer p;
    p.openFile(path);
    p.player.play();
    const std::vector<float> played = p.pullToEnd();
    const size_t same = GetParam().sameSamples ? GetParam().sameSamples : rendered.size();
    ASSERT_GE(rendered.size(), same);
    ASSERT_GE(played.size(), same);
    for (size_t i = 0; i < same; ++i) ASSERT_EQ(rendered[i], played[i]) << "sample " << i;
    if (GetParam().sameSamples) return;
    for (size_t i = rendered.size(); i < played.size(); ++i) ASSERT_EQ(played[i], 0.0f) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Media, OfflineRender,
    ::testing::Values(
        // Programs, controllers, a bend and overlapping notes over 1.5 s.
        RenderCase{"Midi",
                   [](const std::string& path) {
                       writeBytes(path, header(0, 1, 96) +
                                            track(event(0, {0xC0, 24}) + event(0, {0xB0, 91, 90}) +
                                                  event(0, {0x90, 60, 100}) + event(48, {0x90, 64, 90}) +
                                                  event(48, {0xE0, 0, 0x48}) + event(48, {0xC1, 48}) +
                                                  event(0, {0x91, 67, 110}) + event(96, {0x80, 60, 0}) +
                                                  event(48, {0x81, 67, 0}) + endOfTrack(0)));
                   },
                   // 1.5 s, less the play's 5 ms fade-out.
                   size_t{72000 - 240} * 2},
        RenderCase{"Wave44k", [](const std::string& path) { writeRampWav(path, 44100, 2, 44100 + 17); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace media::test
