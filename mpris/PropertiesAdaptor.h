#pragma once
// org.freedesktop.DBus.Properties of the MPRIS object, answered in place of
// Qt's own handling, which converts a Set's value to the property's type
// whatever its D-Bus type (an int32 3 becomes the string "3") where D-Bus asks
// for an error. Get, GetAll and Set reach the properties of the object's other
// adaptors through their meta-objects; Set refuses a value whose D-Bus type is
// not the property's, before anything is written.
//
// Qt routes a call to the adaptor of the interface named in it before its own
// handling of the standard interfaces, and keeps introspecting this interface
// itself: this adaptor's own introspection is empty, so the interface is still
// listed once. PropertiesChanged is sent by the Service.
//
// Called on the UI thread, where the object lives.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariantMap>

namespace mpris {

class PropertiesAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.Properties")
    Q_CLASSINFO("D-Bus Introspection", "")

public:
    // Becomes a child of `object`, the object exported at /org/mpris/MediaPlayer2
    // on `bus`.
    PropertiesAdaptor(QObject* object, QDBusConnection bus);

public slots:
    // An empty interface name stands for any of the object's interfaces.
    QDBusVariant Get(const QString& interface, const QString& name, const QDBusMessage& call);
    QVariantMap GetAll(const QString& interface, const QDBusMessage& call);
    void Set(const QString& interface, const QString& name, const QDBusVariant& value,
             const QDBusMessage& call);

private:
    struct Property {
        QDBusAbstractAdaptor* adaptor = nullptr;  // null when not found
        QMetaProperty meta;
    };

    // The object's other adaptors that serve `interface`, all of them when it
    // is empty; none, after answering the call with UnknownInterface, when the
    // object serves no such interface.
    QList<QDBusAbstractAdaptor*> serving(const QString& interface, const QDBusMessage& call);
    // The property `name` of the first adaptor serving `interface` that has
    // one; when there is none, the call is answered with UnknownInterface or
    // UnknownProperty, as Qt's own handling answered it.
    Property find(const QString& interface, const QString& name, const QDBusMessage& call);
    // Answers the call with an error in place of its reply.
    void refuse(const QDBusMessage& call, QDBusError::ErrorType error, const QString& text);

    QDBusConnection bus_;
};

}  // namespace mpris
