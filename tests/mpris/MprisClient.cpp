/*
 * Sends the test's calls from a bus connection of its own. get(), getAll() and set() all go
 * through call(), which hands the message over asynchronously and then runs the event loop until
 * the reply is there. Values that come back pass through plain() before a test compares them.
 * Signals arrive by another way: the constructor subscribes to them, and record() appends each to
 * received while some event loop runs.
 */
#include "MprisClient.h"

#include "mpris/Service.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QTest>

QVariant trackPath(int track)
{
    return QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tonvale_player/track/%1").arg(track)));
}

using mpris::Service;

MprisClient::MprisClient(const QString& address)
    : bus_(QDBusConnection::connectToBus(address, QStringLiteral("client")))
{
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    bus_.connect(Service::kBusName, Service::kObjectPath, properties, QStringLiteral("PropertiesChanged"),
                 this, SLOT(record(QDBusMessage)));
    bus_.connect(Service::kBusName, Service::kObjectPath, kPlayerInterface, QStringLiteral("Seeked"), this,
                 SLOT(record(QDBusMessage)));
}

// Qt holds named connections in a table of the process, so letting bus_ go would not close this
// one.
MprisClient::~MprisClient() { QDBusConnection::disconnectFromBus(bus_.name()); }

QDBusMessage MprisClient::call(const QString& interface, const QString& method, const QVariantList& args)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(Service::kBusName, Service::kObjectPath, interface, method);
    message.setArguments(args);
    QDBusPendingCall pending = bus_.asyncCall(message);
    // D-Bus itself gives up on a call after 25 s with an error reply.
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 30'000))
        return QDBusMessage::createError(QDBusError::NoReply, QStringLiteral("no reply"));
    return pending.reply();
}

QVariant MprisClient::get(const QString& interface, const QString& property)
{
    const QDBusMessage reply =
        call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, property});
    // An error reply gives an invalid QVariant, which equals no expected value.
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return plain(reply.arguments().value(0).value<QDBusVariant>().variant());
}

QVariantMap MprisClient::getAll(const QString& interface)
{
    const QDBusMessage reply =
        call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), {interface});
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return plain(reply.arguments().value(0)).toMap();
}

QDBusMessage MprisClient::set(const QString& interface, const QString& property, const QVariant& value)
{
    return call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {interface, property, QVariant::fromValue(QDBusVariant(value))});
}

QVariantMap MprisClient::changedProperties(int i) const
{
    // Argument 0 is the interface name, 1 the map. An index beyond the list gives an empty map.
    return plain(received.value(i).arguments().value(1)).toMap();
}

QVariant plain(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    QVariantMap map;
    // Nested dictionaries arrive still packed: in a GetAll reply the outer map is cast here, then
    // its Metadata entry again by the recursion below.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        map = qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    else if (value.metaType() == QMetaType::fromType<QVariantMap>())
        map = value.toMap();
    else
        return value;
    for (auto it = map.begin(); it != map.end(); ++it) it.value() = plain(it.value());
    return map;
}
