// A MIDI render that stalls or is slow on the feeder thread, with the real
// MidiSource and synth: the feeder given up on keeps its synth to itself
// while a later MIDI file plays, and after the player is gone.

#include "support/MediaFixtures.h"
#include "tests/media/smf/SmfBuilder.h"

#include "media/sources/OpenMediaSource.h"
#include "media/sources/SynthHost.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace media::test {
namespace {

using namespace media::smf::test;

constexpr auto kAnswerLimit = std::chrono::milliseconds(250);
constexpr int kSongFrames = kOutputRate;  // the later song: one second

// Holds a source's seeks and renders until opened, and tells when the source is gone.
class Gate {
public:
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

    void pass()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return open_; });
    }

    void markGone()
    {
        {
            std::lock_guard lock(mutex_);
            gone_ = true;
        }
        changed_.notify_all();
    }

    // False when the source is still there after a minute.
    bool awaitGone()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return gone_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool gone_ = false;
};

// The real source behind a gate; the gate outlives it, on a feeder given up on.
class GatedSource : public Source {
public:
    GatedSource(std::unique_ptr<Source> real, std::shared_ptr<Gate> gate)
        : real_(std::move(real)),
          gate_(std::move(gate))
    {
    }
    ~GatedSource() override
    {
        real_.reset();  // with it its synth's lease
        gate_->markGone();
    }

    DeviceType deviceType() const override { return real_->deviceType(); }
    uint32_t lengthMs() const override { return real_->lengthMs(); }
    void seekMs(uint32_t ms) override
    {
        gate_->pass();
        real_->seekMs(ms);
    }
    int render(float* out, int frames) override
    {
        gate_->pass();
        return real_->render(out, frames);
    }

private:
    std::unique_ptr<Source> real_;
    std::shared_ptr<Gate> gate_;
};

// Two programs and overlapping notes sounding over the whole second.
Bytes laterSong()
{
    return header(0, 1, 96) +
           track(event(0, {0xC0, 0}) + event(0, {0xC1, 40}) + event(0, {0x90, 60, 100}) +
                 event(0, {0x91, 67, 90}) + event(96, {0x90, 64, 100}) + event(96, {0x80, 60, 0}) +
                 event(0, {0x80, 64, 0}) + event(0, {0x81, 67, 0}) + endOfTrack(0));
}

// A note-on, then `count` more at the same instant by running status: its
// first render takes long.
Bytes manyNotesAtOnce(int count)
{
    Bytes events = event(0, {0x90, 60, 100});
    events.reserve(events.size() + 3 * static_cast<size_t>(count) + 4);
    for (int i = 0; i < count; ++i) events.insert(events.end(), {0, uint8_t(36 + i % 48), 100});
    return header(0, 1, 96) + track(events + endOfTrack(0));
}

// The song alone on a synth of its own, through the source the player below opens.
std::vector<float> renderAll(const std::string& path)
{
    SynthHost synths(kOutputRate);
    const auto source = openMediaSource(path, synths);
    source->seekMs(0);
    std::vector<float> all(size_t{2} * kSongFrames * 2);
    all.resize(size_t{2} * static_cast<size_t>(source->render(all.data(), 2 * kSongFrames)));
    return all;
}

class MidiStallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(song, laterSong());
        writeBytes(slow, manyNotesAtOnce(100000));
        writeBytes(stalled, laterSong());
    }

    std::string notReady(const std::string& path) const
    {
        return "\"" + path + "\" cannot be played: its first sound was not ready within 250 ms";
    }

    // Plays the later song to its end: it sounds as it does alone, whatever
    // the feeder given up on does meanwhile.
    void playLaterSongAlongside(const std::function<void()>& meanwhile)
    {
        const std::vector<float> alone = renderAll(song);
        ASSERT_GE(alone.size(), 2u * kSongFrames);
        p->openFile(song);
        p->player.play();
        std::vector<float> played = p->pull(kRenderChunkFrames);
        meanwhile();
        const std::vector<float> rest = p->pullToEnd();
        played.insert(played.end(), rest.begin(), rest.end());
        ASSERT_GE(played.size(), 2u * kSongFrames);
        // The last few milliseconds may be faded for the end of the play.
        for (size_t i = 0; i < 2u * kSongFrames * 3 / 4; ++i)
            ASSERT_EQ(played[i], alone[i]) << "sample " << i;
    }

    TempFolder dir;
    std::string song = dir.path("song.mid");
    std::string slow = dir.path("slow.mid");
    std::string stalled = dir.path("stalled.mid");
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<Gate> slowGone =
        std::make_shared<Gate>();  // open: only tells when the slow source is gone
    std::unique_ptr<PulledPlayer> p = std::make_unique<PulledPlayer>(
        [gated = stalled, gate = gate, slow = slow,
         slowGone = slowGone](const std::string& path, SynthHost& synths) -> std::unique_ptr<Source> {
            auto real = openMediaSource(path, synths);
            if (path == gated) return std::make_unique<GatedSource>(std::move(real), gate);
            if (path == slow) return std::make_unique<GatedSource>(std::move(real), slowGone);
            return real;
        },
        EngineLimits{.answer = kAnswerLimit});
};

TEST_F(MidiStallTest, AStalledRenderKeepsItsSynthWhileALaterMidiFilePlays)
{
    EXPECT_EQ(p->openError(stalled), notReady(stalled));
    playLaterSongAlongside([&] {
        gate->open();  // the stalled source now seeks and renders, on its own synth
        ASSERT_TRUE(gate->awaitGone());
    });
}

TEST_F(MidiStallTest, AStalledRenderKeepsItsSynthAfterThePlayerIsGone)
{
    EXPECT_EQ(p->openError(stalled), notReady(stalled));
    p.reset();
    gate->open();
    EXPECT_TRUE(gate->awaitGone());
}

// The open returns before the first render, which goes on meanwhile; whether
// the close that the next open makes gives up on it depends on the machine:
// what follows must be safe either way.
TEST_F(MidiStallTest, ASlowFirstRenderIsFollowedByALaterMidiFileAndThePlayersEnd)
{
    slowGone->open();
    p->openFile(slow);
    // The synth may be the slow file's again, with its reverb still ringing:
    // the song plays, not necessarily as it does alone.
    p->openFile(song);
    p->player.play();
    p->expectSuccessfulEnd();
    p->openFile(song);
    p.reset();
    EXPECT_TRUE(slowGone->awaitGone());
}

}  // namespace
}  // namespace media::test
