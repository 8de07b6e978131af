#pragma once
// The D-Bus values that describe a snapshot of the window: the track's object
// path and metadata, and the names of the playback and loop states.

#include "mpris/PlayerWindow.h"

#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>

#include <string>

namespace mpris {

// "/org/tonvale_player/track/N" for slot N.
QDBusObjectPath trackId(int track);
// The path that stands for "no track": the current slot holds no file.
QDBusObjectPath noTrackId();

// A file:// URL of the path's exact bytes, percent-encoded; a relative path is
// taken from the current directory, as the player opens it.
QString fileUrl(const std::string& path);

// mpris:trackid, and for a slot with a file xesam:url, xesam:title when it has
// one and mpris:length when it is known.
QVariantMap metadata(const Snapshot& snapshot);

QString playbackStatusName(PlaybackStatus status);  // "Playing", "Paused", "Stopped"
QString loopStatusName(bool loop);                  // "Playlist" or "None"

}  // namespace mpris
