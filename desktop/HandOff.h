#pragma once
// One player per desktop: the first player on the session bus owns the name
// org.tonvale_player.player (its application id) and offers
// org.freedesktop.Application there; a later launch finds the name taken and
// hands its files to that player instead of starting a second one. Both
// sides share the session bus connection with MPRIS. UI thread.

#include "desktop/PlatformData.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <string>
#include <vector>

namespace desktop {

class RequestQueue;

inline const QString kApplicationName = QStringLiteral("org.tonvale_player.player");
inline const QString kApplicationPath = QStringLiteral("/org/tonvale_player/player");

// The running player's side: files handed over go to `requests`, which opens
// them as the window opens files given to the program (media files after
// the last filled slot, the first of them playing; a list file as Open opens
// it) once no box is open, and raises the window each time. Made before the
// window is shown, so that a launch that is not the first learns it before
// it shows a window of its own.
class HandOffService {
public:
    enum class Name {
        Owned,  // this player owns the name and takes hand-offs
        Taken,  // another player owns it: hand the files to it
        Off,    // no session bus, or it did not answer: run alone
    };

    // Exports the interface, then claims the name, waiting for the bus's answer.
    explicit HandOffService(RequestQueue& requests, QDBusConnection bus = QDBusConnection::sessionBus());
    ~HandOffService();
    HandOffService(const HandOffService&) = delete;
    HandOffService& operator=(const HandOffService&) = delete;

    Name name() const { return name_; }

private:
    QDBusConnection bus_;
    QObject exported_;
    Name name_ = Name::Off;
};

// A later launch's side: hands `files` (as given on its command line,
// relative to the current folder) to the player that owns the name, or asks
// it to raise its window when there are none, with this launch's activation
// token (launchActivation(), PlatformData.h). True when the player took them within a short
// time; false (no bus, no player, no answer in time, a player that is
// ending) means this launch should start a player of its own. The call
// carries its deadline: a player that reads it later drops it, so that the
// files play in one player only.
bool handFilesOver(QDBusConnection bus, const std::vector<std::string>& files, PlatformData launch);

}  // namespace desktop
