#pragma once
// MPRIS on a D-Bus connection: owns the bus name
// org.mpris.MediaPlayer2.tonvale_player, exports the two interfaces at
// /org/mpris/MediaPlayer2 and announces the window's changes to clients.
//
// Lives on the UI thread; every function is called there. Without a bus (no
// session bus, or the name and its per-process fallback both taken) the
// service stays off: nothing is exported, and that is no error.

#include "mpris/IntentQueue.h"
#include "mpris/PlayerWindow.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace mpris {

class PlayerAdaptor;

class Service : public QObject {
    Q_OBJECT

public:
    static inline const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.tonvale_player");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    explicit Service(PlayerWindow& window, QDBusConnection bus = QDBusConnection::sessionBus());
    // Gives the bus name back.
    ~Service() override;

    // The name owned on the bus: kBusName, or when another player holds it,
    // kBusName followed by ".instance" and the process id; empty while off.
    QString busName() const { return busName_; }

    // Announces what changed in the window's snapshot since the last call
    // (playback status, loop, volume, metadata, the Can* flags) in one PropertiesChanged
    // signal. To be called after every handler and every tick; cheap when
    // nothing changed. The position alone is never announced.
    void refresh();

    // Tells clients that the position jumped to positionUs: after every seek,
    // whoever asked for it.
    void seeked(qint64 positionUs);

private:
    bool claimName();

    PlayerWindow& window_;
    QDBusConnection bus_;
    IntentQueue intents_;
    PlayerAdaptor* player_;  // a child of this object
    Snapshot announced_;     // the state clients were last told of
    QString busName_;
};

}  // namespace mpris
