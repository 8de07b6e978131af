// How each play ends, as the notices tell it, and the device's mode on the way.

#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace media::test {
namespace {

// Plays short ramp files through a player whose output the tests pull by hand, so a test decides
// how much has been heard before it acts. The player posts notices to a queue; a test takes them
// in order with next() and asks judge() what a notice means in the player's present state. A
// notice still queued would be taken for a later one, so tests read the first ending before they
// check the second. At 48 frames a millisecond, a pull of 4800 frames puts the position at 100 ms.
constexpr int kRate = 48000;

class PlayerNoticeTest : public ::testing::Test {
protected:
    explicit PlayerNoticeTest(EngineLimits limits = {}) : p(nullptr, limits) {}

    void SetUp() override
    {
        writeRampWav(wav, kRate, 2, kRate / 2);  // 500 ms
        writeRampWav(other, kRate, 2, kRate / 4);
        p.openFile(wav);
    }

    TempFolder dir;
    std::string wav = dir.path("half-second.wav");
    std::string other = dir.path("quarter-second.wav");
    // Declared last: wav and other need dir to be built first, and the player is destroyed before
    // the folder that holds its open file.
    PulledPlayer p;
};

// With an idle close short enough not to keep the tests waiting.
class IdleOutputTest : public PlayerNoticeTest {
protected:
    IdleOutputTest() : PlayerNoticeTest({.idleClose = std::chrono::milliseconds(50)}) {}
};

struct CutCase {
    const char* name;
    // The table is built outside any fixture, so the fixture's second file is handed in; only the
    // case that opens another file uses it.
    std::function<void(PulledPlayer&, const std::string& other)> cut;
    NoticeResult expected;
};

class PlayCutShort : public PlayerNoticeTest, public ::testing::WithParamInterface<CutCase> {};

// The notice comes only once the change that made it is complete: the old
// play no longer feeds the output when the sink hears of it.
TEST_P(PlayCutShort, ReportsHowThePlayEndedOnceItNoLongerFeedsTheOutput)
{
    // Stays empty until a notice arrives, so the final comparison with false also fails if the
    // sink was never called.
    std::optional<bool> fedAtNotice;
    const NoticeSink queue = p.notices.sink();
    p.player.setNoticeSink([&](const Notice& n) {
        // Only the first notice is recorded. A superseding play may already feed the output
        // itself, so for that case the value is false whatever hasFeed() says.
        if (!fedAtNotice)
            fedAtNotice = p.output->hasFeed() && GetParam().expected != NoticeResult::Superseded;
        // Passes the notice on to the queue this sink replaced; without it next() would have
        // nothing to return.
        queue(n);
    });
    p.player.play();
    p.pull(4800);
    GetParam().cut(p, other);
    const auto notice = p.notices.next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->result, GetParam().expected);
    // Nothing has happened since the cut, so judging the notice must agree with the result it
    // carries.
    EXPECT_EQ(p.player.judge(*notice), GetParam().expected);
    EXPECT_EQ(fedAtNotice, false);
}

// Starting a new play is the one cut that supersedes; losing the output is the one that counts as
// a failure. The name becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, PlayCutShort,
    ::testing::Values(
        CutCase{"PlayAgain", [](PulledPlayer& p, auto&) { p.player.play(); }, NoticeResult::Superseded},
        CutCase{"Pause", [](PulledPlayer& p, auto&) { p.player.pause(); }, NoticeResult::Aborted},
        CutCase{"Seek", [](PulledPlayer& p, auto&) { p.player.seek(100); }, NoticeResult::Aborted},
        CutCase{"Close", [](PulledPlayer& p, auto&) { p.player.close(); }, NoticeResult::Aborted},
        CutCase{"OpenAnother", [](PulledPlayer& p, const std::string& other) { p.openFile(other); },
                NoticeResult::Aborted},
        CutCase{"OutputLost", [](PulledPlayer& p, auto&) { p.output->loseDevice(); }, NoticeResult::Failure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerNoticeTest, EndOfMediaIsSuccessfulAndLeavesTheDeviceStoppedAtTheEnd)
{
    p.player.play();
    p.pullToEnd();
    const auto notice = p.notices.next();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(p.output->hasFeed());
    EXPECT_EQ(p.player.judge(*notice), NoticeResult::Successful);
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_EQ(p.player.position(), p.player.length());
    // One play gives one notice: nothing may follow the success.
    EXPECT_TRUE(p.notices.staysQuiet());
}

TEST_F(PlayerNoticeTest, ResumeAsksForANewNoticeThatReportsTheEnd)
{
    p.player.play();
    p.pull(4800);
    p.player.pause();
    // The pause has already ended the first play's notice as aborted. Taking it here makes the
    // next one read the resume's own.
    ASSERT_EQ(p.notices.next()->result, NoticeResult::Aborted);
    p.player.pause();  // resume
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    p.pullToEnd();
    const auto notice = p.notices.next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(p.player.judge(*notice), NoticeResult::Successful);
}

// A notice already on its way when the user acts must not count as the end.
struct StaleCase {
    const char* name;
    std::function<void(PulledPlayer&, const std::string& other)> act;
    // What judge() must return after the act, although the notice itself still carries Successful.
    NoticeResult judged;
};

class StaleNotice : public PlayerNoticeTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleNotice, IsNeverSuccessfulWhenDelivered)
{
    p.player.play();
    p.pullToEnd();
    const auto posted = p.notices.next();
    ASSERT_TRUE(posted);
    // Makes sure the notice was posted as a success, so that a different verdict below can only
    // come from the act that followed it.
    ASSERT_EQ(posted->result, NoticeResult::Successful);
    GetParam().act(p, other);
    EXPECT_EQ(p.player.judge(*posted), GetParam().judged);
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheEnd, StaleNotice,
    ::testing::Values(
        StaleCase{"Close", [](PulledPlayer& p, auto&) { p.player.close(); }, NoticeResult::Aborted},
        StaleCase{"OpenAgain", [](PulledPlayer& p, const std::string& o) { p.openFile(o); },
                  NoticeResult::Aborted},
        StaleCase{"Seek", [](PulledPlayer& p, auto&) { p.player.seek(0); }, NoticeResult::Aborted},
        StaleCase{"PlayAgain", [](PulledPlayer& p, auto&) { p.player.play(); }, NoticeResult::Superseded}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerNoticeTest, ModeFollowsEachOperation)
{
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    p.player.play();
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    p.player.pause();
    EXPECT_EQ(p.player.mode(), DeviceMode::Paused);
    p.player.pause();
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    p.player.seek(200);
    // A seek during play does not play on from the new position; it takes another play to go on.
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    p.player.pause();  // neither playing nor paused: nothing
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    p.player.close();
    // Stopped still means an open device; only the close gives NotReady.
    EXPECT_EQ(p.player.mode(), DeviceMode::NotReady);
    EXPECT_FALSE(p.player.deviceOpen());
}

TEST_F(PlayerNoticeTest, PlayAtTheEndRewindsToTheStart)
{
    p.player.play();
    p.pullToEnd();
    ASSERT_TRUE(p.notices.next());
    p.player.play();
    // The rewind is done by play itself, before the output has pulled a frame.
    EXPECT_EQ(p.player.position(), 0u);
    const auto first = p.pull(1);
    EXPECT_FLOAT_EQ(first[0], rampSample(0, 0));
}

TEST_F(PlayerNoticeTest, PlayAtTheEndWithoutAutoRewindEndsAtOnce)
{
    p.player.setAutoRewind(false);
    p.player.play();
    p.pullToEnd();
    ASSERT_TRUE(p.notices.next());
    p.player.play();
    // The play starts at the end with no frames left, so one small pull is enough to finish it,
    // and it counts as a success.
    p.pull(512);
    const auto notice = p.notices.next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(p.player.judge(*notice), NoticeResult::Successful);
    EXPECT_EQ(p.player.position(), p.player.length());
}

// Waits, a few seconds at most, for the player to let its idle output go
// (polled: the engine tells nobody when it does).
bool outputReleasedWithin(PulledPlayer& p, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    // A steady clock keeps the limit right if the system time is changed while waiting.
    while (!p.outputReleased() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return p.outputReleased();
}

TEST_F(IdleOutputTest, OutputIsClosedAfterAWhileIdleAndOpenedAgainByThePlay)
{
    p.player.play();
    p.pullToEnd();
    ASSERT_TRUE(p.notices.next());
    ASSERT_TRUE(outputReleasedWithin(p, std::chrono::seconds(10)));
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_EQ(p.player.position(), p.player.length());

    // Counted just before the play, so the check below sees only the output that this play opens.
    const int opened = p.outputsOpened;
    p.player.play();
    EXPECT_EQ(p.outputsOpened, opened + 1);
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    p.expectSuccessfulEnd();
}

TEST_F(IdleOutputTest, AnOutputClosedWhilePausedIsOpenedAgainByTheResume)
{
    p.player.play();
    p.pull(4800);
    p.player.pause();
    ASSERT_TRUE(outputReleasedWithin(p, std::chrono::seconds(10)));
    EXPECT_EQ(p.player.position(), 100u);
    p.player.pause();  // resume
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    const auto next = p.pull(1);
    // The resume goes on with the next unheard frame: 100 ms x 48 = frame 4800.
    EXPECT_FLOAT_EQ(next[0], rampSample(4800, 0));
}

TEST_F(PlayerNoticeTest, SeekWhilePausedLeavesTheDeviceStopped)
{
    p.player.play();
    p.pull(4800);
    p.player.pause();
    p.player.seek(300);
    // The seek drops the pause, so another pause call would not resume from here.
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_EQ(p.player.position(), 300u);
}

TEST_F(PlayerNoticeTest, LostOutputFailsThePlayAndTheNextPlayGoesOnOnAFreshOutput)
{
    p.player.play();
    p.pull(4800);
    p.output->loseDevice();
    const auto notice = p.notices.next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->result, NoticeResult::Failure);
    EXPECT_TRUE(p.player.deviceOpen());
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_EQ(p.player.position(), 100u);

    p.player.play();
    // One output from the open in SetUp and one from this play.
    EXPECT_EQ(p.outputsOpened, 2);
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    EXPECT_FLOAT_EQ(p.pull(1)[0], rampSample(4800, 0));
    p.expectSuccessfulEnd();
}

// The name goes with the open: an output already open keeps its own, and
// one opened again for the open track (after a loss) takes the track's.
TEST_F(PlayerNoticeTest, AnOutputIsNamedByTheOpenItIsOpenedFor)
{
    // The output from SetUp's open is still there and is used again, so this name is not seen
    // until that output is lost.
    p.player.open(other, "Quarter");
    p.player.play();
    p.pull(4800);
    EXPECT_EQ(p.outputNames, std::vector<std::string>{""});  // SetUp's open, with no name
    p.output->loseDevice();
    ASSERT_TRUE(p.notices.next());
    p.player.play();
    EXPECT_EQ(p.outputNames, (std::vector<std::string>{"", "Quarter"}));
}

TEST_F(PlayerNoticeTest, PlayOnALostOutputWithNoFreshOneFailsSilently)
{
    p.player.play();
    p.pull(4800);
    p.output->loseDevice();
    // Takes the notice of the loss, so the quiet check below is about the refused play alone.
    ASSERT_EQ(p.notices.next()->result, NoticeResult::Failure);
    p.refuseOutputs = true;
    p.player.play();
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_TRUE(p.player.deviceOpen());
    EXPECT_TRUE(p.notices.staysQuiet());
}

TEST_F(PlayerNoticeTest, ResumeOnALostOutputGoesOnOnAFreshOneOrElseStopsWhereItWas)
{
    p.player.play();
    p.pull(4800);
    p.player.pause();
    ASSERT_EQ(p.notices.next()->result, NoticeResult::Aborted);
    p.output->loseDevice();
    p.refuseOutputs = true;
    p.player.pause();  // resume: cannot sound
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_EQ(p.player.position(), 100u);
    // Covers both the loss and the refused resume: the pause had already ended the play, so
    // neither has a notice to send.
    EXPECT_TRUE(p.notices.staysQuiet());

    p.refuseOutputs = false;
    // The failed resume left the device stopped, where pause does nothing, so play is what goes on
    // from 100 ms.
    p.player.play();
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    EXPECT_FLOAT_EQ(p.pull(1)[0], rampSample(4800, 0));
}

TEST(PlayerShutdown, DestroyingThePlayerWhilePlayingSendsNothingAfterwards)
{
    TempFolder dir;
    const auto wav = dir.path("a.wav");
    writeRampWav(wav, kRate, 2, kRate);
    // Lives outside the block below, so it outlasts the player that holds its sink and can be
    // checked after the player is gone.
    NoticeQueue notices;
    {
        auto output = std::make_shared<PulledOutput>();
        MediaPlayer player([output](const std::string&) { return output; });
        player.setNoticeSink(notices.sink());
        player.open(wav);
        player.play();
        // Two floats a frame. Only 100 ms of the one second is pulled, so the play is still under
        // way when the block ends.
        std::vector<float> block(2 * 4800);
        output->pull(block.data(), 4800);
    }
    EXPECT_TRUE(notices.staysQuiet());
}

}  // namespace
}  // namespace media::test
