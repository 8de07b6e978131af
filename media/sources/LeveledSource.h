#pragma once
// A MIDI source at the level the player gives it: the song's frames at its
// gain (MidiSource::setGain), then through a look-ahead true-peak limiter, so
// that no gain ever clips. The limiter's delay is hidden: after each seek the source renders
// that far ahead, and at the end it lets out what the limiter still holds, so
// frame n out is frame n of the song, and the length is the song's.

#include "media/loudness/LoudnessMeter.h"
#include "media/loudness/TruePeakLimiter.h"
#include "media/sources/MidiSource.h"

#include <functional>
#include <memory>
#include <vector>

namespace media {

// The highest true peak let through: -1 dBTP, with 0.3 dB to spare for the
// oversampling of the meters that check it.
inline constexpr float kTruePeakCeiling = 0.8610f;  // -1.3 dBFS

// A play that starts from the beginning measures its song on the way, as the
// background measure would (MidiLoudness.h): its first kMeasuredMs.
inline constexpr int kMeasuredMs = 30000;

// Called once, on the feeder thread, with the integrated loudness in LUFS of
// the song's first kMeasuredMs (all of it when shorter) before the gain.
using LoudnessMeasured = std::function<void(double lufs)>;

class LeveledSource : public Source {
public:
    // With `measured` given, a play from the start measures the song.
    LeveledSource(std::unique_ptr<MidiSource> inner, float gain, LoudnessMeasured measured = {});

    DeviceType deviceType() const override { return inner_->deviceType(); }
    uint32_t lengthMs() const override { return inner_->lengthMs(); }
    bool waitsForLoad(std::function<void()> whenLoaded) override
    {
        return inner_->waitsForLoad(std::move(whenLoaded));
    }
    void seekMs(uint32_t ms) override;
    int render(float* out, int frames) override;

private:
    static constexpr int kBlockFrames = 512;

    void measure(int frames);

    std::unique_ptr<MidiSource> inner_;
    TruePeakLimiter limiter_;
    std::vector<float> block_;
    int64_t framesIn_ = 0;   // the song's frames given to the limiter since the seek
    int64_t framesOut_ = 0;  // frames the limiter gave back since the seek, its delay included
    bool innerEnded_ = false;
    const double gainDb_;
    LoudnessMeasured measured_;             // until called
    std::unique_ptr<LoudnessMeter> meter_;  // from a seek to the start up to kMeasuredMs
};

// `source` at `gain` when it is a MIDI song (a LeveledSource); any other as it is.
std::unique_ptr<Source> atLevel(std::unique_ptr<Source> source, float gain, LoudnessMeasured measured = {});

}  // namespace media
