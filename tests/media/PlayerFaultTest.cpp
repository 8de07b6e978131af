// The engine under faults: a source that raises or stalls on the feeder
// thread, a first render that is slow, and the position read while the audio
// side hands frames over.

#include "support/MediaFixtures.h"

#include "media/player/Stream.h"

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
    bool seekBlocked = false;    // seekMs waits until this is cleared
    bool renderBlocked = false;  // render waits until this is cleared, from blockFromFrame on
    std::atomic<int64_t> blockFromFrame{0};

    void blockSeeks(bool on) { set(seekBlocked, on); }
    void blockRenders(bool on) { set(renderBlocked, on); }
    void awaitUnblocked(const bool& blocked)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !blocked; });
    }

private:
    void set(bool& blocked, bool on)
    {
        {
            std::lock_guard lock(mutex);
            blocked = on;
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
        faults_->awaitUnblocked(faults_->seekBlocked);
        if (faults_->throwOnSeek) throw std::bad_alloc();
        cursor_ = int64_t{ms} * kOutputRate / 1000;
    }

    int render(float* out, int frames) override
    {
        if (cursor_ >= faults_->blockFromFrame) faults_->awaitUnblocked(faults_->renderBlocked);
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
    std::unique_ptr<PulledPlayer> playerWaiting(std::chrono::milliseconds answer)
    {
        return std::make_unique<PulledPlayer>(
            [f = faults](const std::string&, SynthHost&) { return std::make_unique<FaultySource>(f); },
            EngineLimits{.answer = answer});
    }

    std::shared_ptr<Faults> faults = std::make_shared<Faults>();
    std::unique_ptr<PulledPlayer> owned = playerWaiting(std::chrono::milliseconds(250));
    PulledPlayer& p = *owned;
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

// A first render held back, with a limit it keeps within: play returns
// while it is held, and the sound starts with the first frame once it is done.
TEST_F(PlayerFaultTest, PlayReturnsBeforeTheFirstFramesAndTheSoundStartsWithThem)
{
    const auto patient = playerWaiting(std::chrono::minutes(1));
    faults->blockRenders(true);
    patient->openFile("slow");
    patient->player.play();
    EXPECT_EQ(patient->player.mode(), DeviceMode::Playing);
    EXPECT_EQ(patient->player.position(), 0u);
    faults->blockRenders(false);
    EXPECT_FLOAT_EQ(patient->pull(1)[0], rampSample(0, 0));
    patient->expectSuccessfulEnd();
}

// Held beyond the limit: the play fails as a device error while playing does
// (a failure notice, the device open and stopped), saying why; a later play,
// once the render is done, plays from the start.
TEST_F(PlayerFaultTest, AFirstRenderNotReadyWithinTheLimitFailsThePlay)
{
    faults->blockRenders(true);
    p.openFile("slow");
    p.player.play();
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    const auto notice = p.notices.next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(p.player.judge(*notice), NoticeResult::Failure);
    EXPECT_EQ(p.player.playFailure(), "its first sound was not ready within 250 ms");
    EXPECT_TRUE(p.player.deviceOpen());
    EXPECT_EQ(p.player.mode(), DeviceMode::Stopped);
    EXPECT_FALSE(p.output->hasFeed());
    EXPECT_EQ(p.player.position(), 0u);

    faults->blockRenders(false);
    p.player.play();
    EXPECT_EQ(p.player.mode(), DeviceMode::Playing);
    EXPECT_FLOAT_EQ(p.pull(1)[0], rampSample(0, 0));
    p.expectSuccessfulEnd();
}

// A first render that stops after its first chunk: the output is handed
// silence, not that chunk followed by a gap, until the first frames are all
// there; the position waits with it.
TEST(StreamFirstFrames, AreHandedOverWholeOrNotAtAll)
{
    constexpr int kFirstFrames = 2 * kRenderChunkFrames;
    auto faults = std::make_shared<Faults>();
    faults->blockFromFrame = kRenderChunkFrames;
    faults->blockRenders(true);
    const OutputGain gain;
    Stream stream(std::make_unique<FaultySource>(faults), std::make_shared<WatchSignal>(),
                  std::chrono::minutes(1), gain);
    ASSERT_EQ(stream.reposition(0, 1, kFirstFrames), Stream::Readiness::Ready);
    std::vector<float> out(2 * kRenderChunkFrames, 1.0f);
    stream.fill(out.data(), kRenderChunkFrames);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    EXPECT_FALSE(stream.firstFramesReady());
    EXPECT_EQ(stream.positionMs(nullptr), 0u);

    faults->blockRenders(false);
    stream.awaitFrames(kFirstFrames);
    EXPECT_TRUE(stream.firstFramesReady());
    stream.fill(out.data(), kRenderChunkFrames);
    EXPECT_FLOAT_EQ(out[0], rampSample(0, 0));
    EXPECT_FLOAT_EQ(out[2 * kRenderChunkFrames - 1], rampSample(kRenderChunkFrames - 1, 1));
}

}  // namespace
}  // namespace media::test
