// The engine under faults: a source that raises or stalls on the feeder
// thread, and the position read while the audio side hands frames over.

#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>

namespace media::test {
namespace {

constexpr int64_t kSourceFrames = kOutputRate;  // one second

// What the test makes the source do; shared with the source, which may
// outlive the test's player on a feeder that was given up on.
struct Faults {
    std::atomic<int64_t> throwAtFrame{-1};  // render raises once it reaches this frame
    std::atomic<bool> throwOnSeek{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool seekBlocked = false;  // seekMs waits until this is cleared

    void blockSeeks(bool on)
    {
        {
            std::lock_guard lock(mutex);
            seekBlocked = on;
        }
        changed.notify_all();
    }
};

// The ramp of rampSample at the output's rate, with the faults it is told.
class FaultySource : public Source {
public:
    explicit FaultySource(std::shared_ptr<Faults> faults) : faults_(std::move(faults)) {}

    DeviceType deviceType() const override { return DeviceType::WaveAudio; }
    uint32_t lengthMs() const override { return static_cast<uint32_t>(kSourceFrames * 1000 / kOutputRate); }

    void seekMs(uint32_t ms) override
    {
        std::unique_lock lock(faults_->mutex);
        faults_->changed.wait(lock, [&] { return !faults_->seekBlocked; });
        if (faults_->throwOnSeek) throw std::bad_alloc();
        cursor_ = int64_t{ms} * kOutputRate / 1000;
    }

    int render(float* out, int frames) override
    {
        const int64_t at = faults_->throwAtFrame.load();
        if (at >= 0 && cursor_ + frames > at) {
            faults_->throwAtFrame = -1;
            throw std::bad_alloc();
        }
        const int count = static_cast<int>(std::min<int64_t>(frames, kSourceFrames - cursor_));
        for (int f = 0; f < count; ++f, ++cursor_) {
            out[2 * f] = rampSample(cursor_, 0);
            out[2 * f + 1] = rampSample(cursor_, 1);
        }
        return count;
    }

private:
    std::shared_ptr<Faults> faults_;
    int64_t cursor_ = 0;
};

class PlayerFaultTest : public ::testing::Test {
protected:
    std::shared_ptr<Faults> faults = std::make_shared<Faults>();
    PulledPlayer p{[f = faults](const std::string&, SynthHost&) { return std::make_unique<FaultySource>(f); },
                   {.answer = std::chrono::milliseconds(250)}};
};

TEST_F(PlayerFaultTest, ASourceRaisingWhilePlayingFailsThePlayAndTheNextPlayGoesOn)
{
    p.openFile("faulty");
    faults->throwAtFrame = 24000;  // beyond what is rendered ahead before the play
    p.player.play();
    for (int i = 0; i < 10 && p.player.mode() == DeviceMode::Playing; ++i) p.pull(4800);
    const auto notice = p.notices.next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(p.player.judge(*notice), NoticeResult::Failure);
    EXPECT_TRUE(p.player.deviceOpen());
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_FALSE(p.output->hasFeed());

    // The source is asked to seek again to where the play stopped.
    p.player.play();
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    p.expectSuccessfulEnd();
}

TEST_F(PlayerFaultTest, ASourceRaisingAtOpenIsAnOpenFailure)
{
    faults->throwOnSeek = true;
    EXPECT_EQ(p.openError("faulty"), "\"faulty\" cannot be played: std::bad_alloc");
    EXPECT_FALSE(p.player.deviceOpen());
}

TEST_F(PlayerFaultTest, ASourceRaisingAtASeekLeavesTheDeviceStoppedSilentlyAndPlayTriesAgain)
{
    p.openFile("faulty");
    faults->throwOnSeek = true;
    EXPECT_NO_THROW(p.player.seek(200));
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_NO_THROW(p.player.play());
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_TRUE(p.notices.staysQuiet());

    faults->throwOnSeek = false;
    p.player.play();
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    EXPECT_FLOAT_EQ(p.pull(1)[0], rampSample(9600, 0));
}

TEST_F(PlayerFaultTest, AFeederThatDoesNotAnswerFailsTheOpenWithoutHangingIt)
{
    faults->blockSeeks(true);
    EXPECT_EQ(p.openError("stalled"),
              "\"stalled\" cannot be played: its first sound was not ready within 250 ms");
    EXPECT_FALSE(p.player.deviceOpen());
    faults->blockSeeks(false);  // the feeder given up on finishes on its own
}

TEST_F(PlayerFaultTest, AFeederThatDoesNotAnswerASeekLeavesTheDeviceStoppedSilently)
{
    p.openFile("stalled");
    faults->blockSeeks(true);
    EXPECT_NO_THROW(p.player.seek(300));
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_TRUE(p.player.deviceOpen());
    EXPECT_TRUE(p.notices.staysQuiet());

    faults->blockSeeks(false);
    p.player.play();
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    EXPECT_FLOAT_EQ(p.pull(1)[0], rampSample(14400, 0));
}

}  // namespace
}  // namespace media::test
