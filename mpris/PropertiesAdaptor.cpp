/*
 * Answers property calls by looking up the sibling adaptors through their Qt meta-objects on each
 * call, with no property table of its own. Get and Set go through find(), which narrows the
 * adaptors with serving(); GetAll uses serving() directly. Whichever step fails sends the error
 * reply itself through refuse(), so a caller handed an empty result only has to return, and must
 * not answer again.
 */
#include "mpris/PropertiesAdaptor.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMetaProperty>

#include <utility>

namespace mpris {

namespace {

// Reads the name from the adaptor's Q_CLASSINFO, the same entry Qt exports it under.
QString interfaceOf(const QObject* adaptor)
{
    const QMetaObject* meta = adaptor->metaObject();
    return QString::fromLatin1(meta->classInfo(meta->indexOfClassInfo("D-Bus Interface")).value());
}

// The property `name` that the adaptor's own class declares, as introspection
// lists it (not QObject's objectName); invalid when there is none.
QMetaProperty ownProperty(const QObject* adaptor, const QString& name)
{
    const QMetaObject* meta = adaptor->metaObject();
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    // Inherited properties have indexes below the offset, and a name not found gives -1, so this
    // one test rejects both.
    if (index < meta->propertyOffset()) return {};
    return meta->property(index);
}

// The D-Bus signature of a value as Qt delivers it from a variant: basic
// types as Qt values, containers and structures still marshalled.
QString signatureOf(const QVariant& value)
{
    // A marshalled value's Qt type says nothing of its contents, so the signature is taken from
    // the argument itself.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
}

QString qualified(const QString& interface, const QString& name)
{
    return interface.isEmpty() ? name : interface + QLatin1Char('.') + name;
}

}  // namespace

PropertiesAdaptor::PropertiesAdaptor(QObject* object, QDBusConnection bus)
    : QDBusAbstractAdaptor(object),
      bus_(std::move(bus))
{
}

void PropertiesAdaptor::refuse(const QDBusMessage& call, QDBusError::ErrorType error, const QString& text)
{
    // Marking the reply as delayed keeps Qt from also sending the slot's return value, so the
    // client gets the error alone.
    call.setDelayedReply(true);
    bus_.send(call.createErrorReply(error, text));
}

QList<QDBusAbstractAdaptor*> PropertiesAdaptor::serving(const QString& interface, const QDBusMessage& call)
{
    QList<QDBusAbstractAdaptor*> adaptors;
    for (QDBusAbstractAdaptor* adaptor :
         parent()->findChildren<QDBusAbstractAdaptor*>(Qt::FindDirectChildrenOnly)) {
        // Leaving out this adaptor means that a call asking for the properties of
        // org.freedesktop.DBus.Properties itself ends in UnknownInterface.
        if (adaptor != this && (interface.isEmpty() || interfaceOf(adaptor) == interface))
            adaptors << adaptor;
    }
    if (adaptors.isEmpty())
        refuse(call, QDBusError::UnknownInterface,
               QStringLiteral("No interface %1 at %2").arg(interface, call.path()));
    return adaptors;
}

PropertiesAdaptor::Property PropertiesAdaptor::find(const QString& interface, const QString& name,
                                                    const QDBusMessage& call)
{
    const QList<QDBusAbstractAdaptor*> adaptors = serving(interface, call);
    if (adaptors.isEmpty()) return {};
    for (QDBusAbstractAdaptor* adaptor : adaptors) {
        const QMetaProperty property = ownProperty(adaptor, name);
        if (property.isValid()) return {adaptor, property};
    }
    refuse(call, QDBusError::UnknownProperty,
           QStringLiteral("No property %1 at %2").arg(qualified(interface, name), call.path()));
    return {};
}

QDBusVariant PropertiesAdaptor::Get(const QString& interface, const QString& name, const QDBusMessage& call)
{
    const Property property = find(interface, name, call);
    if (!property.adaptor) return {};
    return QDBusVariant(property.meta.read(property.adaptor));
}

QVariantMap PropertiesAdaptor::GetAll(const QString& interface, const QDBusMessage& call)
{
    const QList<QDBusAbstractAdaptor*> adaptors = serving(interface, call);
    if (adaptors.isEmpty()) return {};
    QVariantMap all;
    for (QDBusAbstractAdaptor* adaptor : adaptors) {
        const QMetaObject* meta = adaptor->metaObject();
        // Starting at the offset leaves out objectName, as ownProperty() does.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            all.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(adaptor));
    }
    return all;
}

// Writes nothing unless the value's D-Bus type is the property's.
void PropertiesAdaptor::Set(const QString& interface, const QString& name, const QDBusVariant& value,
                            const QDBusMessage& call)
{
    const Property property = find(interface, name, call);
    if (!property.adaptor) return;
    // Built from the adaptor found, not from the call, so an empty interface with CanPlay still
    // reports org.mpris.MediaPlayer2.Player.CanPlay.
    const QString fullName = qualified(interfaceOf(property.adaptor), name);
    if (!property.meta.isWritable()) {
        refuse(call, QDBusError::PropertyReadOnly, QStringLiteral("Property %1 is read-only").arg(fullName));
        return;
    }
    const QString wanted = QString::fromLatin1(QDBusMetaType::typeToSignature(property.meta.metaType()));
    const QString given = signatureOf(value.variant());
    // The signatures are compared first because write() would convert: an int32 given for Volume
    // is "i" against "d", so write() is never reached. A write() that fails gets the same error.
    if (given != wanted || !property.meta.write(property.adaptor, value.variant())) {
        refuse(call, QDBusError::InvalidArgs,
               QStringLiteral("Property %1 takes a value of D-Bus type %2, not %3")
                   .arg(fullName, wanted, given));
    }
}

}  // namespace mpris
