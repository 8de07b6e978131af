// The presets kept loaded follow the songs open: those of a song no longer
// open go once another song's presets are loaded, those two open songs share
// stay, and a song open again is kept again.

#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include "media/sources/OpenMediaSource.h"
#include "media/sources/SynthHost.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>

namespace media {

void PrintTo(const Preset& preset, std::ostream* out) { *out << preset.bank << ':' << preset.program; }

namespace test {
namespace {

using namespace media::smf::test;

// A note on each of `programs` in turn, on channel 1.
Bytes songOf(std::initializer_list<uint8_t> programs)
{
    Bytes events;
    for (uint8_t program : programs)
        events = events + event(0, {0xC0, program}) + event(0, {0x90, 60, 100}) + event(48, {0x80, 60, 0});
    return header(0, 1, 96) + track(events + endOfTrack(0));
}

std::vector<Preset> melodic(std::initializer_list<int> programs)
{
    std::vector<Preset> presets;
    for (int program : programs) presets.push_back({0, program});
    return presets;
}

TEST(PresetKeeperTest, KeepsThePresetsOfTheSongsOpenOnly)
{
    TempFolder dir;
    const std::map<char, Bytes> songs{{'A', songOf({40, 56})}, {'B', songOf({56, 73})}, {'C', songOf({19})}};
    for (const auto& [name, bytes] : songs) writeBytes(dir.path(std::string(1, name) + ".mid"), bytes);
    SynthHost host(kOutputRate);
    std::map<char, std::unique_ptr<Source>> open;
    // Opens the song and renders its first frame, which waits for its presets' load.
    const auto openSong = [&](char name) {
        auto source = openMediaSource(dir.path(std::string(1, name) + ".mid"), host);
        source->seekMs(0);
        float frame[2];
        source->render(frame, 1);
        open[name] = std::move(source);
    };

    struct Step {
        const char* what;
        char close;  // 0: none
        char openNext;
        std::vector<Preset> kept;
    };
    const Step steps[] = {
        {"the first song", 0, 'A', melodic({40, 56})},
        {"the song that follows, opened ahead", 0, 'B', melodic({40, 56, 73})},
        {"the first song closed, another opened", 'A', 'C', melodic({19, 56, 73})},
        {"the first song open again", 'B', 'A', melodic({19, 40, 56})},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.close) open.erase(step.close);
        openSong(step.openNext);
        EXPECT_EQ(host.presetsKept(), step.kept);
    }
}

}  // namespace
}  // namespace test
}  // namespace media
