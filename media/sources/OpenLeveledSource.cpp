#include "media/sources/OpenLeveledSource.h"

#include "media/sources/LeveledSource.h"
#include "media/sources/MidiLoudness.h"
#include "media/sources/OpenMediaSource.h"
#include "media/sources/SynthHost.h"

namespace media {
namespace {

// A song measured plays at its level; one not yet measured at its
// SoundFont's gain, measuring itself when played from the start. A song gone
// since it was read cannot be known again: it gets its SoundFont's gain.
std::unique_ptr<Source> atItsLevel(std::unique_ptr<Source> source, const std::string& path, SynthHost& synth,
                                   const std::shared_ptr<MidiLoudness>& loudness)
{
    if (source->deviceType() != DeviceType::Sequencer) return source;
    const auto key = songKey(path, synth.soundFont());
    const SongKey known = key.value_or(SongKey{path, 0, 0, soundFontIdentity(synth.soundFont())});
    LoudnessMeasured keep;
    if (key && !loudness->measured(*key)) {
        // The source may outlive the player, on a feeder given up on.
        keep = [weak = std::weak_ptr(loudness), key = *key](double lufs) {
            if (const auto alive = weak.lock()) alive->storeInBackground(key, lufs);
        };
    }
    return atLevel(std::move(source), loudness->gainFor(known), std::move(keep));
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
