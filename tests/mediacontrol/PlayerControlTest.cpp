// The player control over the engine on a pulled output: notices reach
// OnNotify through the event loop, judged when they are delivered, and none
// arrives after the control is gone.

#include "FormFixture.h"
#include "MediaFiles.h"
#include "media/output/PulledOutput.h"
#include "mediacontrol/Player.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

using media::NoticeResult;

struct PulledControl {
    std::shared_ptr<media::PulledOutput> output = std::make_shared<media::PulledOutput>();
    std::unique_ptr<mediacontrol::Player> player = std::make_unique<mediacontrol::Player>(
        [out = output](const std::string&) { return std::shared_ptr<media::AudioOutput>(out); });
    std::shared_ptr<std::vector<NoticeResult>> notices = std::make_shared<std::vector<NoticeResult>>();

    PulledControl()
    {
        player->OnNotify = [n = notices, p = player.get()](QObject*) { n->push_back(p->NotifyValue()); };
    }

    // Plays `path` to its end on the pulled clock and waits until the engine
    // has handed its notice over (the end is seen by the engine's watcher).
    void playToEnd(const std::string& path)
    {
        player->FileName = path;
        player->Open();
        player->Play();
        std::vector<float> frames(2 * 4800);
        while (player->Mode() == media::DeviceMode::Playing) output->pull(frames.data(), 4800);
        QVERIFY(ui::test::waitForPostedNotice(*player));
    }
};

}  // namespace

class PlayerControlTest : public QObject {
    Q_OBJECT
private slots:
    void startsAtTrackOneWithAutoRewind();
    void endOfMediaIsDeliveredThroughTheLoopAsSuccessful();
    void noticeOfAPlayCutShortAfterItWasPostedIsNotSuccessful();
    void noNoticeArrivesAfterTheControlIsGone();
    void soundFontLoadStartsForMidiContent_data();
    void soundFontLoadStartsForMidiContent();
};

void PlayerControlTest::startsAtTrackOneWithAutoRewind()
{
    PulledControl c;
    QCOMPARE(c.player->Tag, 1);
    QVERIFY(c.player->AutoRewind());
    QVERIFY(!c.player->DeviceOpen());
    QCOMPARE(c.player->Mode(), media::DeviceMode::NotReady);
}

void PlayerControlTest::endOfMediaIsDeliveredThroughTheLoopAsSuccessful()
{
    ui::test::MediaFolder folder;
    PulledControl c;
    c.playToEnd(folder.wav("short.wav", 300));
    QVERIFY(c.notices->empty());  // posted, not yet run: only the loop runs it
    QTRY_COMPARE(c.notices->size(), size_t(1));
    QCOMPARE(c.notices->front(), NoticeResult::Successful);
}

void PlayerControlTest::noticeOfAPlayCutShortAfterItWasPostedIsNotSuccessful()
{
    ui::test::MediaFolder folder;
    PulledControl c;
    c.playToEnd(folder.wav("short.wav", 300));
    c.player->Close();  // as Stop clicked just as the track ended
    QTRY_VERIFY(!c.notices->empty());
    for (NoticeResult result : *c.notices) QVERIFY(result != NoticeResult::Successful);
}

void PlayerControlTest::noNoticeArrivesAfterTheControlIsGone()
{
    ui::test::MediaFolder folder;
    PulledControl c;
    c.playToEnd(folder.wav("short.wav", 300));
    c.player.reset();  // joins the engine's threads: what they posted is ahead of the marker
    QVERIFY(ui::test::runPostedCalls());
    QVERIFY(c.notices->empty());
}

void PlayerControlTest::soundFontLoadStartsForMidiContent_data()
{
    QTest::addColumn<bool>("midiContent");
    QTest::addColumn<bool>("loads");
    QTest::newRow("MIDI file named .wav") << true << true;
    QTest::newRow("Wave file named .wav") << false << false;
}

// prepareFor judges a name that is not a MIDI one by its content, from the
// event loop.
void PlayerControlTest::soundFontLoadStartsForMidiContent()
{
    QFETCH(bool, midiContent);
    QFETCH(bool, loads);
    ui::test::MediaFolder folder;
    const std::string song =
        midiContent
            ? folder.junk("song.wav", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26))
            : folder.wav("song.wav", 100);
    PulledControl c;
    c.player->prepareFor(song);
    QVERIFY(!c.player->soundFontLoadStarted());  // judged later, never on the caller's way
    if (loads) {
        QTRY_VERIFY(c.player->soundFontLoadStarted());
    } else {
        // Queued the same way as prepareFor's judgement, so it runs after it.
        bool judged = false;
        QTimer::singleShot(0, c.player.get(), [&judged] { judged = true; });
        QTRY_VERIFY(judged);
        QVERIFY(!c.player->soundFontLoadStarted());
    }
}

QTEST_MAIN(PlayerControlTest)
#include "PlayerControlTest.moc"
