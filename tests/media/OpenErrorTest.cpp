// What an open of a file that cannot be played says, and that it leaves no
// device open; operations that need a device say that none is open.

#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

namespace media::test {
namespace {

// The file is made by a function, not beforehand, because the cases are listed before a test runs
// and each test has its own temporary folder.
struct BadFileCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;  // returns the path to open
    const char* saying;                                  // part of the message
};

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

// A good file is opened first so that the last check means something: without it, deviceOpen would
// be false whether or not the failed open closed anything.
TEST_P(BadFile, FailsToOpenWithAClearMessageAndClosesTheDeviceThatWasOpen)
{
    TempFolder dir;
    const auto good = dir.path("good.wav");
    writeRampWav(good, 48000, 2, 4800);
    const auto path = GetParam().make(dir);

    PulledPlayer p;
    p.openFile(good);
    const std::string error = p.openError(path);
    EXPECT_NE(error.find(GetParam().saying), std::string::npos) << "said: " << error;
    EXPECT_FALSE(p.player.deviceOpen());
}

// The name ends in .bin, which suggests neither sound nor MIDI, so the message has to come from
// the bytes.
std::string fileWith(const TempFolder& dir, const std::vector<uint8_t>& bytes)
{
    const auto path = dir.path("bad.bin");
    writeBytes(path, bytes);
    return path;
}

using namespace media::smf::test;

// Three groups: paths that lead to no file, things that exist but are not regular files, and
// regular files whose contents are wrong. Reading /dev/zero would never reach an end, so it must
// be refused by its type.
std::vector<BadFileCase> badFiles()
{
    return {
        BadFileCase{"Missing", [](const TempFolder& d) { return d.path("none.wav"); }, "does not exist"},
        BadFileCase{"InMissingFolder", [](const TempFolder& d) { return d.path("no/such.wav"); },
                    "does not exist"},
        BadFileCase{"Folder", [](const TempFolder& d) { return d.path(""); }, "is a folder"},
        BadFileCase{"Fifo",
                    [](const TempFolder& d) {
                        const auto path = d.path("pipe.wav");
                        // Nobody writes to this pipe, and a plain open for reading would wait for
                        // a writer, so the type has to be checked before the open. Mode 0600 lets
                        // the owner read it, which keeps a permission error from being the cause.
                        mkfifo(path.c_str(), 0600);
                        return path;
                    },
                    "not a regular file"},
        BadFileCase{"Device", [](const TempFolder&) { return std::string("/dev/zero"); },
                    "not a regular file"},
        BadFileCase{"Empty", [](const TempFolder& d) { return fileWith(d, {}); }, "not a sound or MIDI file"},
        BadFileCase{"Text",
                    [](const TempFolder& d) {
                        return fileWith(d, {'h', 'e', 'l', 'l', 'o', '\n'});
                    },
                    "not a sound or MIDI file"},
        BadFileCase{"TruncatedMidiHeader",
                    [](const TempFolder& d) {
                        // The MIDI mark followed by two of the four length bytes: enough to be
                        // taken for MIDI, so it is called damaged and not unknown.
                        return fileWith(d, {'M', 'T', 'h', 'd', 0, 0});
                    },
                    "damaged MIDI file"},
        BadFileCase{
            "MidiTrackOfFourGigabytes",
            [](const TempFolder& d) {
                // The header is whole, but the track claims 0xFFFFFFFF, or 4294967295, bytes and
                // just one follows.
                return fileWith(d, header(0, 1, 96) + Bytes{'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xFF, 0});
            },
            "damaged MIDI file"},
        BadFileCase{
            "TruncatedWave",
            [](const TempFolder& d) {
                // The size field says 36 bytes follow it, yet the data stops after 15 bytes in
                // all, inside the format chunk's name. Only a quotation mark is required of the
                // message, leaving its wording open.
                return fileWith(d, {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't'});
            },
            "\""},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFile, ::testing::ValuesIn(badFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NoDevice, OperationsThatNeedOneSaySoAndTheRestDoNothing)
{
    PulledPlayer p;
    for (const auto& operation :
         std::vector<std::function<void()>>{[&] { p.player.play(); }, [&] { p.player.pause(); },
                                            [&] { p.player.seek(0); }, [&] { (void)p.player.length(); }}) {
        // The inner catch compares the text and then throws the error on, since EXPECT_THROW would
        // otherwise see no exception. An error of another type passes the catch by and fails the
        // outer check.
        EXPECT_THROW(
            try { operation(); } catch (const EMCIDeviceError& e) {
                EXPECT_STREQ(e.what(), kNoDeviceText);
                throw;
            },
            EMCIDeviceError);
    }
    // These three need no device: closing does nothing, and the state reads as not ready at
    // position 0. The same player has just refused four operations, so this also shows that the
    // refusals left it unchanged.
    EXPECT_NO_THROW(p.player.close());
    EXPECT_EQ(p.player.mode(), DeviceMode::NotReady);
    EXPECT_EQ(p.player.position(), 0u);
}

// Calls open directly, with an empty name: it must throw the same error type as a missing device
// does, and leave none open.
TEST(NoFileName, IsAnOpenFailure)
{
    PulledPlayer p;
    EXPECT_THROW(p.player.open(""), EMCIDeviceError);
    EXPECT_FALSE(p.player.deviceOpen());
}

}  // namespace
}  // namespace media::test
