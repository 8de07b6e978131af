// Bad media through the window, as a user meets it: a slot holding a file
// that cannot be played, Play clicked. Each kind of bad file gives the error
// box with a message that names the file and says what is wrong, nothing
// waits (a FIFO is never opened), and the window is left as after any failed
// open: Play down, nothing open; the next Play click releases Play, a further
// one tries the file again. A file that is only partly broken (its sizes
// claim more than it holds) plays what it holds. A list file that is a FIFO
// or a device is refused with the file layer's message, without waiting.

#include "FormFixture.h"
#include "ui/ErrorText.h"

#include <QtTest>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using ui::test::FormFixture;
using ui::test::MediaFolder;

namespace {

using MakeFile = std::function<std::string(MediaFolder&)>;

std::string randomBytes(size_t count)
{
    std::mt19937 random(11);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// A little-endian 32-bit value as four bytes.
std::string le32(uint32_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// A format 0 MIDI file's header, then `track` as the bytes of its one track chunk.
std::string midiWithTrack(const std::string& track)
{
    return std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14) + track;
}

std::string fifoIn(MediaFolder& media, const std::string& name)
{
    const std::string path = media.path(name);
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO");
    return path;
}

}  // namespace

Q_DECLARE_METATYPE(MakeFile)

class BadMediaTest : public QObject {
    Q_OBJECT
private slots:
    void failedOpenShowsWhyAndCanBeTriedAgain_data();
    void failedOpenShowsWhyAndCanBeTriedAgain();
    void waveThatClaimsMoreThanItHoldsPlaysWhatItHolds();
    void listFileThatIsNoRegularFileIsRefused_data();
    void listFileThatIsNoRegularFileIsRefused();
};

void BadMediaTest::failedOpenShowsWhyAndCanBeTriedAgain_data()
{
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("reason");  // what the message says after the quoted path

    auto junk = [](const std::string& name, const std::string& bytes) {
        return MakeFile([=](MediaFolder& m) { return m.junk(name, bytes); });
    };
    const std::string wave = [] {
        MediaFolder m;
        return harness::readBytes(m.wav("good.wav", 100));
    }();
    QTest::newRow("empty") << junk("empty.wav", "") << "is not a sound or MIDI file this player knows";
    QTest::newRow("random bytes") << junk("random.wav", randomBytes(4096))
                                  << "is not a sound or MIDI file this player knows";
    QTest::newRow("wave cut inside its header")
        << junk("cut.wav", wave.substr(0, 30)) << "cannot be played: ";
    QTest::newRow("MIDI cut inside its track")
        << junk("cut.mid", midiWithTrack(std::string("MTrk\0\0\0\x0d\0\x90\x3c", 11)))
        << "is a damaged MIDI file: ";
    QTest::newRow("MIDI track longer than the file, cut in its first event")
        << junk("long-track.mid", midiWithTrack("MTrk\x7f\xff\xff\xff" + std::string("\0\xff\x2f", 3)))
        << "is a damaged MIDI file: ";
    QTest::newRow("MIDI header claiming more tracks than there are")
        << junk("many-tracks.mid", std::string("MThd\0\0\0\6\0\1\xff\xff\0\x60", 14))
        << "is a damaged MIDI file: ";
    QTest::newRow("folder") << MakeFile([](MediaFolder& m) {
        std::filesystem::create_directory(m.path("folder.wav"));
        return m.path("folder.wav");
    }) << "is a folder, not a media file";
    QTest::newRow("FIFO") << MakeFile([](MediaFolder& m) { return fifoIn(m, "fifo.wav"); })
                          << "is not a regular file";
    QTest::newRow("device") << MakeFile([](MediaFolder&) { return std::string("/dev/zero"); })
                            << "is not a regular file";
    QTest::newRow("missing") << MakeFile([](MediaFolder& m) { return m.path("missing.wav"); })
                             << "does not exist";
}

void BadMediaTest::failedOpenShowsWhyAndCanBeTriedAgain()
{
    QFETCH(MakeFile, make);
    QFETCH(QString, reason);
    FormFixture f;
    const std::string path = make(f.media);
    f.fill(1, path, "bad");
    ui::TForm1& w = f.form();

    FormFixture::click(w.btPlay);
    QCOMPARE(f.dialogs.errors.size(), size_t(1));
    const std::string text = f.dialogs.errors.front();
    const std::string named = "\"" + path + "\" " + reason.toStdString();
    QVERIFY2(text.starts_with(named), text.c_str());
    QCOMPARE(text, ui::standardErrorText(text));  // shown with the box's full stop
    QVERIFY(w.btPlay->down());
    QVERIFY(!w.Player->DeviceOpen());

    FormFixture::click(w.btPlay);  // releases Play, as Stop
    QVERIFY(!w.btPlay->down());
    QCOMPARE(w.lbTrack->caption(), QString("Track no: 1"));
    QCOMPARE(f.dialogs.errors.size(), size_t(1));

    FormFixture::click(w.btPlay);  // tries again
    QCOMPARE(f.dialogs.errors.size(), size_t(2));
    QCOMPARE(f.dialogs.errors.back(), text);
    QVERIFY(w.btPlay->down());
    QVERIFY(!w.Player->DeviceOpen());
}

// The RIFF and data sizes say 100 seconds; the file holds about 100 ms.
void BadMediaTest::waveThatClaimsMoreThanItHoldsPlaysWhatItHolds()
{
    FormFixture f;
    const std::string honest = f.media.wav("short.wav", 100);
    f.form().Player->FileName = honest;
    f.form().Player->Open();
    const uint32_t heldMs = f.form().Player->Length();
    f.form().Player->Close();
    std::string bytes = harness::readBytes(honest);
    const size_t data = bytes.find("data");
    QVERIFY(data != std::string::npos);
    const uint32_t claimed = 100 * 44100 * 4;
    bytes.replace(4, 4, le32(claimed + uint32_t(data) + 4));
    bytes.replace(data + 4, 4, le32(claimed));
    f.fill(1, f.media.junk("lying.wav", bytes), "lying");

    FormFixture::click(f.form().btPlay);
    QVERIFY(f.dialogs.errors.empty());
    QVERIFY(f.form().Player->DeviceOpen());
    QCOMPARE(f.form().Player->Length(), heldMs);
    f.playToEnd();
    f.deliverPosted();
    QVERIFY(!f.form().Player->DeviceOpen());  // the list ended after its one track
    QVERIFY(!f.form().btPlay->down());
}

void BadMediaTest::listFileThatIsNoRegularFileIsRefused_data()
{
    QTest::addColumn<MakeFile>("make");
    QTest::newRow("FIFO") << MakeFile([](MediaFolder& m) { return fifoIn(m, "list.mlf"); });
    QTest::newRow("device") << MakeFile([](MediaFolder&) { return std::string("/dev/zero"); });
}

void BadMediaTest::listFileThatIsNoRegularFileIsRefused()
{
    QFETCH(MakeFile, make);
    FormFixture f;
    f.fill(1, f.media.wav("kept.wav", 100), "kept");
    f.listModified() = false;
    f.dialogs.listOpen->answer(std::vector<std::string>{make(f.media)});

    FormFixture::click(f.form().btOpen);
    QCOMPARE(f.dialogs.errors,
             std::vector<std::string>{ui::standardErrorText("ﾌｧｲﾙへのｱｸｾｽが拒否されました")});
    QCOMPARE(f.form().Title->cell(playlist::kTitleColumn, 1), std::string("kept"));
}

QTEST_MAIN(BadMediaTest)
#include "BadMediaTest.moc"
