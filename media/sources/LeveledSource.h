#pragma once
// A MIDI source at the level the player gives it: the song's frames at its
// gain (MidiSource::setGain), then through a look-ahead true-peak limiter, so
// that no gain ever clips. The limiter's delay is hidden: after each seek
// the source renders that far ahead, and at the end it lets out what the
// limiter still holds, so frame n out is frame n of the song, and the length
// is the song's.

#include "media/loudness/LoudnessMeter.h"
#include "media/loudness/TruePeakLimiter.h"
#include "media/sources/MidiSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace media {

// The highest true peak let through: -1 dBTP, with 0.3 dB to spare for the
// oversampling of the meters that check it.
inline constexpr float kTruePeakCeiling = 0.8610f;  // -1.3 dBFS

// A play that starts from the beginning measures its song on the way, as the
// background measure would (MidiLoudness.h): its first kMeasuredMs.
inline constexpr int kMeasuredMs = 30000;

// Where a song's level comes from (MidiLoudness, through the opener). Any
// thread: the feeder's, the player's look-ahead.
class SongLevel {
public:
    virtual ~SongLevel() = default;
    // The linear gain for the song now.
    virtual float gain() = 0;
    // Whether the song is measured: a play of one that is not measures it.
    virtual bool measured() = 0;
    // Keeps what a play measured: the integrated loudness in LUFS of the
    // song's first kMeasuredMs (all of it when shorter), before the gain.
    virtual void keep(double lufs) = 0;
    // Starts measuring the song in the background, before it plays.
    virtual void measureAhead() = 0;
};

class LeveledSource : public Source {
public:
    // The song's gain is asked of `level` when the song first starts (its
    // first seek, or its take-over from the song before), so that a song
    // opened ahead of its turn plays at the level measured meanwhile; it is
    // kept from then on.
    LeveledSource(std::unique_ptr<MidiSource> inner, std::shared_ptr<SongLevel> level);

    DeviceType deviceType() const override { return inner_->deviceType(); }
    uint32_t lengthMs() const override { return inner_->lengthMs(); }
    bool waitsForLoad(std::function<void()> whenLoaded) override
    {
        return inner_->waitsForLoad(std::move(whenLoaded));
    }
    void seekMs(uint32_t ms) override;
    int render(float* out, int frames) override;
    void prepareToStart() override { inner_->prepareToStart(); }
    // The song plays next: it is measured meanwhile unless it is already.
    void prepareToFollow() override;
    void setFollower(Source* next) override { inner_->setFollower(next); }
    // The song before hands its synth on to this one's (unlevelled: its own
    // limiter has let out all its frames).
    bool takeOver(Source& previous) override;

private:
    static constexpr int kBlockFrames = 512;

    void fixGain();
    void measure(int frames);
    void startFrom(uint32_t ms);

    std::unique_ptr<MidiSource> inner_;
    TruePeakLimiter limiter_;
    std::vector<float> block_;
    int64_t framesIn_ = 0;   // the song's frames given to the limiter since the seek
    int64_t framesOut_ = 0;  // frames the limiter gave back since the seek, its delay included
    bool innerEnded_ = false;
    std::shared_ptr<SongLevel> level_;
    std::optional<double> gainDb_;          // once the song has started
    bool measuring_ = false;                // a play from the start measures the song
    std::unique_ptr<LoudnessMeter> meter_;  // from a start at 0 up to kMeasuredMs
};

// `source` at its level when it is a MIDI song (a LeveledSource); any other as it is.
std::unique_ptr<Source> atLevel(std::unique_ptr<Source> source, std::shared_ptr<SongLevel> level);
// The same at a fixed gain, measuring nothing.
std::unique_ptr<Source> atLevel(std::unique_ptr<Source> source, float gain);

}  // namespace media
