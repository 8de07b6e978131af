#include "media/sources/OpenLeveledSource.h"

#include "media/sources/LeveledSource.h"
#include "media/sources/MidiLoudness.h"
#include "media/sources/OpenMediaSource.h"
#include "media/sources/SynthHost.h"

namespace media {
namespace {

std::unique_ptr<Source> atItsLevel(std::unique_ptr<Source> source, const std::string& path, SynthHost& synth,
                                   MidiLoudness& loudness)
{
    if (source->deviceType() != DeviceType::Sequencer) return source;
    // A song gone since it was read is not measured: it gets its SoundFont's gain.
    const SongKey key = songKey(path, synth.soundFont()).value_or(SongKey{path, 0, 0, synth.soundFont()});
    if (!loudness.measured(key)) loudness.measureInBackground(path);
    return atLevel(std::move(source), loudness.gainFor(key));
}

}  // namespace

std::unique_ptr<Source> openLeveledMediaSource(const std::string& path, SynthHost& synth,
                                               MidiLoudness& loudness)
{
    return atItsLevel(openMediaSource(path, synth), path, synth, loudness);
}

std::unique_ptr<Source> openLeveledMediaSourceToRender(const std::string& path, SynthHost& synth,
                                                       MidiLoudness& loudness)
{
    loudness.measureNow(path);
    return atItsLevel(openMediaSourceToRender(path, synth), path, synth, loudness);
}

}  // namespace media
