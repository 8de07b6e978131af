#include "media/sources/LeveledSource.h"

#include "media/output/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace media {

LeveledSource::LeveledSource(std::unique_ptr<MidiSource> inner, float gain, LoudnessMeasured measured)
    : inner_(std::move(inner)),
      limiter_(kTruePeakCeiling, kOutputRate),
      block_(static_cast<size_t>(kBlockFrames) * kOutputChannels),
      gainDb_(20 * std::log10(gain)),
      measured_(std::move(measured))
{
    inner_->setGain(gain);
}

std::unique_ptr<Source> atLevel(std::unique_ptr<Source> source, float gain, LoudnessMeasured measured)
{
    auto* song = dynamic_cast<MidiSource*>(source.get());
    if (!song) return source;
    source.release();
    return std::make_unique<LeveledSource>(std::unique_ptr<MidiSource>(song), gain, std::move(measured));
}

// Feeder thread.
void LeveledSource::seekMs(uint32_t ms)
{
    inner_->seekMs(ms);
    limiter_.reset();
    framesIn_ = framesOut_ = 0;
    innerEnded_ = false;
    meter_.reset();
    if (measured_ && ms == 0) meter_ = std::make_unique<LoudnessMeter>(kOutputRate);
}

// Feeder thread: the song's next `frames` frames, in block_, into the meter.
void LeveledSource::measure(int frames)
{
    constexpr int64_t kMeasuredFrames = int64_t{kOutputRate} * kMeasuredMs / 1000;
    const int64_t before = framesIn_ - frames;
    meter_->add(block_.data(), static_cast<size_t>(std::min<int64_t>(frames, kMeasuredFrames - before)));
    if (framesIn_ < kMeasuredFrames && !innerEnded_) return;
    measured_(meter_->integratedLufs() - gainDb_);
    measured_ = nullptr;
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
