#pragma once
// The test's side of the bus: calls the player's methods and properties as a
// desktop widget would, and keeps the signals the player sends.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// The object path of slot `track`'s track, as SetPosition takes it.
QVariant trackPath(int track);

class MprisClient : public QObject {
    Q_OBJECT

public:
    // Connects to the bus at `address` as a connection of its own.
    explicit MprisClient(const QString& address);
    ~MprisClient() override;

    QDBusConnection& bus() { return bus_; }

    // Calls and waits for the reply, running the event loop meanwhile so that
    // the service in this same process can answer.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& args = {});
    // Property values with D-Bus structures turned into plain Qt values: a
    // dictionary becomes a QVariantMap.
    QVariant get(const QString& interface, const QString& property);
    QVariantMap getAll(const QString& interface);
    QDBusMessage set(const QString& interface, const QString& property, const QVariant& value);

    // PropertiesChanged and Seeked from the player, in the order they came.
    QList<QDBusMessage> received;
    // The changed properties of PropertiesChanged signal i, plain as above.
    QVariantMap changedProperties(int i) const;

public slots:
    void record(const QDBusMessage& signal) { received << signal; }

private:
    QDBusConnection bus_;
};

// A D-Bus structure (dictionary) turned into plain Qt values, recursively.
QVariant plain(const QVariant& value);
