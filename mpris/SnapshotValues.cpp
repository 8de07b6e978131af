/*
 * Translates a window snapshot into the values MPRIS clients read. metadata draws on the path and
 * URL functions and leaves out each entry it has no value for; the two name functions give the
 * strings for the playback and loop states. Nothing is stored between calls.
 */
#include "mpris/SnapshotValues.h"

#include <QByteArray>

#include <filesystem>

namespace mpris {

QDBusObjectPath trackId(int track)
{
    return QDBusObjectPath(QStringLiteral("/org/tonvale_player/track/%1").arg(track));
}

QDBusObjectPath noTrackId()
{
    return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
}

QString fileUrl(const std::string& path)
{
    std::filesystem::path file(path);
    if (file.is_relative()) file = std::filesystem::current_path() / file;
    const std::string& bytes = file.native();
    // Every byte but the unreserved ones and '/' is escaped, so names that are
    // not valid UTF-8 survive as they are on disk.
    const QByteArray escaped = QByteArray(bytes.data(), qsizetype(bytes.size())).toPercentEncoding("/");
    return QStringLiteral("file://") + QString::fromLatin1(escaped);
}

QVariantMap metadata(const Snapshot& snapshot)
{
    QVariantMap map;
    if (snapshot.path.empty()) {
        // Wrapped as a QDBusObjectPath, the id travels as a D-Bus object path and not as a plain
        // string.
        map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(noTrackId()));
        return map;
    }
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(snapshot.track)));
    map.insert(QStringLiteral("xesam:url"), fileUrl(snapshot.path));
    if (!snapshot.title.isEmpty()) map.insert(QStringLiteral("xesam:title"), snapshot.title);
    if (snapshot.lengthUs > 0) map.insert(QStringLiteral("mpris:length"), qlonglong(snapshot.lengthUs));
    return map;
}

QString playbackStatusName(PlaybackStatus status)
{
    switch (status) {
    case PlaybackStatus::Playing: return QStringLiteral("Playing");
    case PlaybackStatus::Paused: return QStringLiteral("Paused");
    case PlaybackStatus::Stopped: break;
    }
    // Outside the switch, so that every path through the function returns a string.
    return QStringLiteral("Stopped");
}

QString loopStatusName(bool loop) { return loop ? QStringLiteral("Playlist") : QStringLiteral("None"); }

}  // namespace mpris
