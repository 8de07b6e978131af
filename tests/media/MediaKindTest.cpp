// The content test: what a path holds, as open would choose its device, with
// no path ever blocking or throwing; and the name test that comes before it.

#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <ostream>

namespace media::test {
namespace {

using namespace media::smf::test;

// Two table-driven tests, one for each way of recognising media. In the first, each row carries a
// function that builds its own path inside a fresh temporary folder, and the test passes that path
// to mediaKindOf and compares the kind. In the second, rows are plain strings given to
// namedAsMidi, so nothing is created on disk. Both suites take their test names from the row's
// name field, which must therefore be unique within its table and usable in a gtest name.
struct KindCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;  // returns the path to test
    MediaKind kind;
};

// The fixed name is enough because each test has its own folder, and its extension gives no hint
// of the content.
std::string fileWith(const TempFolder& dir, const Bytes& bytes)
{
    const auto path = dir.path("file.bin");
    writeBytes(path, bytes);
    return path;
}

std::vector<KindCase> kindCases()
{
    const Bytes smf = header(0, 1, 96) + track(event(0, {0x90, 60, 100}) + endOfTrack(96));
    const uint32_t dataSize = static_cast<uint32_t>(smf.size());
    // The four bytes after RIFF, its size field, stay zero, so this row also expects Midi without
    // a true RIFF size. The data size is written low byte first: 300 would become 44, 1, 0, 0.
    Bytes rmid = {'R',
                  'I',
                  'F',
                  'F',
                  0,
                  0,
                  0,
                  0,
                  'R',
                  'M',
                  'I',
                  'D',
                  'd',
                  'a',
                  't',
                  'a',
                  uint8_t(dataSize),
                  uint8_t(dataSize >> 8),
                  uint8_t(dataSize >> 16),
                  uint8_t(dataSize >> 24)};
    rmid = rmid + smf;
    // The functions run long after this one has returned, so they capture the byte strings by
    // value; a reference would dangle.
    return {
        {"Midi", [smf](const TempFolder& d) { return fileWith(d, smf); }, MediaKind::Midi},
        {"Rmid", [rmid](const TempFolder& d) { return fileWith(d, rmid); }, MediaKind::Midi},
        {"DamagedMidiIsStillMidi",
         [](const TempFolder& d) {
             // Only the signature and two of the four length bytes, so the kind has to be decided
             // before the header is complete.
             return fileWith(d, {'M', 'T', 'h', 'd', 0, 0});
         },
         MediaKind::Midi},
        {"Wave",
         [](const TempFolder& d) {
             const auto path = d.path("a.wav");
             writeRampWav(path, 44100, 1, 441);
             return path;
         },
         MediaKind::WaveAudio},
        {"Text",
         [](const TempFolder& d) {
             return fileWith(d, {'h', 'i', '\n'});
         },
         MediaKind::Neither},
        {"Empty", [](const TempFolder& d) { return fileWith(d, {}); }, MediaKind::Neither},
        {"Missing", [](const TempFolder& d) { return d.path("none.mid"); }, MediaKind::Neither},
        {"Folder", [](const TempFolder& d) { return d.path(""); }, MediaKind::Neither},
        {"Fifo",
         [](const TempFolder& d) {
             const auto path = d.path("pipe.mid");
             // Nobody opens the writing end, so a plain blocking open for reading would hang the
             // test here.
             mkfifo(path.c_str(), 0600);
             return path;
         },
         MediaKind::Neither},
        {"Device", [](const TempFolder&) { return std::string("/dev/zero"); }, MediaKind::Neither},
        {"EmptyName", [](const TempFolder&) { return std::string(); }, MediaKind::Neither},
    };
}

class ContentTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ContentTest, NamesWhatThePathHolds)
{
    TempFolder dir;
    EXPECT_EQ(mediaKindOf(GetParam().make(dir)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Paths, ContentTest, ::testing::ValuesIn(kindCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The name alone, as the window judges a slot before any content is read.
struct NameCase {
    const char* name;
    const char* path;
    bool midi;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of NameCase;
// without it, a failure would show the row as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTest, NamedAsMidiByItsExtensionInAnyCase)
{
    EXPECT_EQ(namedAsMidi(GetParam().path), GetParam().midi);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    ::testing::Values(NameCase{"Mid", "/m/song.mid", true}, NameCase{"MidiUpperCase", "/m/SONG.MIDI", true},
                      NameCase{"RmiMixedCase", "song.Rmi", true}, NameCase{"Kar", "a.kar", true},
                      NameCase{"Wav", "/m/song.wav", false},
                      NameCase{"MidInsideTheName", "/m/mid.wav", false},
                      NameCase{"BareExtensionWord", "mid", false}, NameCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace media::test
