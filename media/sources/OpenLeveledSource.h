#pragma once
// Opens a media file as openMediaSource does, with a MIDI song at its level
// (MidiLoudness.h, LeveledSource.h). Wave audio stays as it was mastered.

#include "media/sources/Source.h"

#include <memory>
#include <string>

namespace media {

class MidiLoudness;
class SynthHost;

// A play: the song's measured gain when it starts, else its SoundFont's, the
// play then measuring the song for its next play when it plays from the start
// (its first 30 s, as a background measure would). A song opened to follow
// another is measured in the background meanwhile (prepareToFollow). Any
// thread (the owner's, the player's look-ahead).
std::unique_ptr<Source> openLeveledMediaSource(const std::string& path, SynthHost& synth,
                                               const std::shared_ptr<MidiLoudness>& loudness);
// A render (ringing out, as openMediaSourceToRender): the song is measured
// first, on the calling thread with a synth of its own, unless it is
// measured already, so that it renders at the level it plays at.
std::unique_ptr<Source> openLeveledMediaSourceToRender(const std::string& path, SynthHost& synth,
                                                       const std::shared_ptr<MidiLoudness>& loudness);

}  // namespace media
