/*
 * Puts the player on D-Bus and keeps its clients up to date. The constructor creates the adaptors,
 * exports this object and then claims a bus name; busName_ stays empty unless both steps worked,
 * and the destructor, refresh and seeked test it before they touch the bus. refresh compares a
 * fresh snapshot with announced_, keeps the fresh one and sends only the differences. The intent
 * queue shared by the adaptors is given refresh as its callback.
 */
#include "mpris/Service.h"

#include "mpris/PlayerAdaptor.h"
#include "mpris/PropertiesAdaptor.h"
#include "mpris/RootAdaptor.h"
#include "mpris/SnapshotValues.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace mpris {

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

bool sameTrack(const Snapshot& a, const Snapshot& b)
{
    // The position is left out, so ordinary playback does not resend the metadata. The length
    // counts because it goes from 0 to its real value once a device is open.
    return a.track == b.track && a.title == b.title && a.path == b.path && a.lengthUs == b.lengthUs;
}

// The player properties whose values differ between two snapshots, with
// their new values.
QVariantMap changedProperties(const Snapshot& before, const Snapshot& now)
{
    QVariantMap changed;
    if (before.status != now.status)
        changed.insert(QStringLiteral("PlaybackStatus"), playbackStatusName(now.status));
    if (before.loop != now.loop) changed.insert(QStringLiteral("LoopStatus"), loopStatusName(now.loop));
    if (before.volume != now.volume) changed.insert(QStringLiteral("Volume"), now.volume);
    if (!sameTrack(before, now)) changed.insert(QStringLiteral("Metadata"), metadata(now));
    // Each row ties a D-Bus property name to its member of Snapshot; a new Can* flag is announced
    // only if it has a row here.
    const struct {
        const char* name;
        bool Snapshot::*flag;
    } flags[] = {
        {"CanPlay", &Snapshot::canPlay},
        {"CanPause", &Snapshot::canPause},
        {"CanSeek", &Snapshot::canSeek},
        {"CanGoNext", &Snapshot::canGoNext},
        {"CanGoPrevious", &Snapshot::canGoPrevious},
    };
    for (const auto& [name, flag] : flags) {
        if (before.*flag != now.*flag) changed.insert(QString::fromLatin1(name), now.*flag);
    }
    return changed;
}

}  // namespace

Service::Service(PlayerWindow& window, QDBusConnection bus)
    : window_(window),
      bus_(std::move(bus)),
      intents_(*this, window, [this] { refresh(); }),
      player_(new PlayerAdaptor(this, window, intents_, bus_)),
      announced_(window.snapshot())
{
    // No pointers are kept to these two: they are children of this object, which deletes them.
    new RootAdaptor(this, intents_);
    new PropertiesAdaptor(this, bus_);
    if (!bus_.isConnected()) return;
    // The object is exported before the name is claimed, so a client that sees the name appear
    // finds the object already there.
    if (!bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) return;
    if (!claimName()) bus_.unregisterObject(kObjectPath);
}

Service::~Service()
{
    if (busName_.isEmpty()) return;
    bus_.unregisterService(busName_);
    bus_.unregisterObject(kObjectPath);
}

// A second running player takes a name of its own, as MPRIS asks.
bool Service::claimName()
{
    // For process 4711 this is org.mpris.MediaPlayer2.tonvale_player.instance4711.
    const QString perProcess =
        kBusName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    for (const QString& name : {kBusName, perProcess}) {
        if (bus_.registerService(name)) {
            busName_ = name;
            return true;
        }
    }
    return false;
}

void Service::refresh()
{
    if (busName_.isEmpty()) return;
    Snapshot now = window_.snapshot();
    // The comparison has to come before the move, which takes the strings out of `now`.
    const QVariantMap changed = changedProperties(announced_, now);
    announced_ = std::move(now);
    if (changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The last argument lists properties changed without a value; it is empty because every change
    // here carries its new value.
    signal << kPlayerInterface << changed << QStringList();
    bus_.send(signal);
}

void Service::seeked(qint64 positionUs)
{
    if (busName_.isEmpty()) return;
    emit player_->Seeked(positionUs);
}

}  // namespace mpris
