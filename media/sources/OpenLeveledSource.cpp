/*
 * Gives a sequencer source a playback level and hands any other source back as it was opened. Both
 * entry points open the file through OpenMediaSource and pass the result to atItsLevel, which
 * pairs it with a MeasuredLevel. That object looks the loudness up at each call instead of storing
 * a gain, so a measurement finished after opening can still count. It refers to the shared
 * MidiLoudness weakly, so an open song does not keep it alive.
 */
#include "media/sources/OpenLeveledSource.h"

#include "media/sources/LeveledSource.h"
#include "media/sources/MidiLoudness.h"
#include "media/sources/OpenMediaSource.h"
#include "media/sources/SynthHost.h"

#include <cmath>
#include <optional>

namespace media {
namespace {

// A song's level from the player's loudness, which the song may outlive (on
// a feeder given up on): it then plays at its SoundFont's gain.
class MeasuredLevel : public SongLevel {
public:
    MeasuredLevel(const std::shared_ptr<MidiLoudness>& loudness, std::string path, std::optional<SongKey> key,
                  std::string soundFont)
        : loudness_(loudness),
          path_(std::move(path)),
          key_(std::move(key)),
          soundFont_(std::move(soundFont))
    {
    }

    float gain() override
    {
        // The locked pointer keeps the loudness alive until the call returns, even if its owner
        // lets go meanwhile.
        const auto loudness = loudness_.lock();
        if (loudness && key_) return loudness->gainFor(*key_);
        // Decibels to an amplitude factor: -6 dB gives 10^(-0.3), about 0.5, and 0 dB gives 1.
        return static_cast<float>(std::pow(10.0, soundFontGainDb(soundFont_) / 20));
    }
    // A song gone since it was read cannot be known again: it counts as measured.
    bool measured() override
    {
        const auto loudness = loudness_.lock();
        return !loudness || !key_ || loudness->measured(*key_);
    }
    void keep(double lufs) override
    {
        if (const auto loudness = loudness_.lock()) loudness->storeInBackground(*key_, lufs);
    }
    void measureAhead() override
    {
        if (const auto loudness = loudness_.lock()) loudness->measureInBackground(path_);
    }

private:
    const std::weak_ptr<MidiLoudness> loudness_;
    const std::string path_;
    const std::optional<SongKey> key_;
    const std::string soundFont_;
};

std::unique_ptr<Source> atItsLevel(std::unique_ptr<Source> source, const std::string& path, SynthHost& synth,
                                   const std::shared_ptr<MidiLoudness>& loudness)
{
    if (source->deviceType() != DeviceType::Sequencer) return source;
    // Read once, so that the song's key and the fallback gain refer to the same SoundFont.
    const std::string soundFont = synth.soundFont();
    return atLevel(std::move(source),
                   std::make_shared<MeasuredLevel>(loudness, path, songKey(path, soundFont), soundFont));
}

}  // namespace

std::unique_ptr<Source> openLeveledMediaSource(const std::string& path, SynthHost& synth,
                                               const std::shared_ptr<MidiLoudness>& loudness)
{
    return atItsLevel(openMediaSource(path, synth), path, synth, loudness);
}

std::unique_ptr<Source> openLeveledMediaSourceToRender(const std::string& path, SynthHost& synth,
                                                       const std::shared_ptr<MidiLoudness>& loudness)
{
    loudness->measureNow(path);
    return atItsLevel(openMediaSourceToRender(path, synth), path, synth, loudness);
}

}  // namespace media
