#pragma once
// The system's audio output through SDL2 (respecting SDL_AUDIODRIVER).

#include "media/output/AudioOutput.h"

#include <memory>
#include <string>

namespace media {

// Owner's thread. The system's mixer shows the output's stream as
// `streamName` (a track's title); empty: the application's name. SDL cannot
// rename an open stream, so the output keeps that name while it is open.
// Raises EMCIDeviceError when no output can be opened.
std::shared_ptr<AudioOutput> openSdlOutput(const std::string& streamName = {});

// How the system's mixer shows the player's audio: as `application` with the
// icon named `iconName`, its stream of the media role music. Sets the
// environment that SDL and the sound server's client library read when an
// output opens (SDL has no setting for the icon), keeping what the user set
// there. Call it before the process starts any thread: the environment is
// not safe to change while another thread may read it.
void identifyAudioOutput(const char* application, const char* iconName);

}  // namespace media
