#include "media/sources/LeveledSource.h"

#include "media/output/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

class FixedLevel : public SongLevel {
public:
    explicit FixedLevel(float gain) : gain_(gain) {}
    float gain() override { return gain_; }
    bool measured() override { return true; }
    void keep(double) override {}
    void measureAhead() override {}

private:
    const float gain_;
};

}  // namespace

LeveledSource::LeveledSource(std::unique_ptr<MidiSource> inner, std::shared_ptr<SongLevel> level)
    : inner_(std::move(inner)),
      limiter_(kTruePeakCeiling, kOutputRate),
      block_(static_cast<size_t>(kBlockFrames) * kOutputChannels),
      level_(std::move(level))
{
}

std::unique_ptr<Source> atLevel(std::unique_ptr<Source> source, std::shared_ptr<SongLevel> level)
{
    auto* song = dynamic_cast<MidiSource*>(source.get());
    if (!song) return source;
    source.release();
    return std::make_unique<LeveledSource>(std::unique_ptr<MidiSource>(song), std::move(level));
}

std::unique_ptr<Source> atLevel(std::unique_ptr<Source> source, float gain)
{
    return atLevel(std::move(source), std::make_shared<FixedLevel>(gain));
}

// The look-ahead's thread.
void LeveledSource::prepareToFollow()
{
    inner_->prepareToFollow();
    if (!level_->measured()) level_->measureAhead();
}

// Feeder thread, as the song first starts.
void LeveledSource::fixGain()
{
    if (gainDb_) return;
    const float gain = level_->gain();
    inner_->setGain(gain);
    gainDb_ = 20 * std::log10(gain);
    measuring_ = !level_->measured();
}

// Feeder thread.
void LeveledSource::seekMs(uint32_t ms)
{
    fixGain();
    inner_->seekMs(ms);
    startFrom(ms);
}

// Feeder thread.
bool LeveledSource::takeOver(Source& previous)
{
    fixGain();
    auto* before = dynamic_cast<LeveledSource*>(&previous);
    const bool started = inner_->takeOver(before ? *before->inner_ : previous);
    startFrom(0);
    return started;
}

// Feeder thread: the limiter empty, the song at `ms`.
void LeveledSource::startFrom(uint32_t ms)
{
    limiter_.reset();
    framesIn_ = framesOut_ = 0;
    innerEnded_ = false;
    meter_.reset();
    if (measuring_ && ms == 0) meter_ = std::make_unique<LoudnessMeter>(kOutputRate);
}

// Feeder thread: the song's next `frames` frames, in block_, into the meter.
void LeveledSource::measure(int frames)
{
    constexpr int64_t kMeasuredFrames = int64_t{kOutputRate} * kMeasuredMs / 1000;
    const int64_t before = framesIn_ - frames;
    meter_->add(block_.data(), static_cast<size_t>(std::min<int64_t>(frames, kMeasuredFrames - before)));
    if (framesIn_ < kMeasuredFrames && !innerEnded_) return;
    level_->keep(meter_->integratedLufs() - *gainDb_);
    measuring_ = false;
    meter_.reset();
}

// Feeder thread. The first kLatencyFrames the limiter gives after a seek are
// its silence from before; once the song has ended, silence goes in until the
// song's last frame has come out.
int LeveledSource::render(float* out, int frames)
{
    constexpr int64_t kDelay = TruePeakLimiter::kLatencyFrames;
    int produced = 0;
    while (produced < frames) {
        const int64_t ahead = std::max<int64_t>(0, kDelay - framesOut_);  // still to skip
        int64_t wanted = std::min<int64_t>(kBlockFrames, frames - produced + ahead);
        int count = 0;
        if (!innerEnded_) {
            count = inner_->render(block_.data(), static_cast<int>(wanted));
            innerEnded_ = count < wanted;
            framesIn_ += count;
            if (meter_) measure(count);
        } else {
            wanted = std::min(wanted, framesIn_ + kDelay - framesOut_);  // what the limiter still holds
            if (wanted <= 0) break;
            count = static_cast<int>(wanted);
            std::fill_n(block_.begin(), count * kOutputChannels, 0.0f);
        }
        limiter_.process(block_.data(), block_.data(), count);
        // Out of these, the frames of the song: past the delay, before its end.
        const int64_t first = std::max<int64_t>(framesOut_, kDelay);
        const int64_t last = std::min<int64_t>(framesOut_ + count, framesIn_ + kDelay);
        framesOut_ += count;
        if (last > first) {
            const auto from = block_.begin() + (first - (framesOut_ - count)) * kOutputChannels;
            std::copy(from, from + (last - first) * kOutputChannels, out + produced * kOutputChannels);
            produced += static_cast<int>(last - first);
        }
    }
    return produced;
}

}  // namespace media
