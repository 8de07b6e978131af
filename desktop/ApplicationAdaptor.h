#pragma once
// org.freedesktop.Application, the freedesktop interface through which a
// launcher or a second launch of the program asks the running one to show
// its window (Activate) or to open files (Open). The player has no actions.

#include "desktop/PlatformData.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace desktop {

class RequestQueue;

class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // Each request, the local paths of the files asked for (none for
    // Activate), goes to `requests`, which answers at once and carries it out
    // once no box is open. Becomes a child of `object`, the object exported
    // on `bus`.
    ApplicationAdaptor(QObject* object, QDBusConnection bus, RequestQueue& requests);

public slots:
    void Activate(const QVariantMap& platformData, const QDBusMessage& call);
    // Refuses the whole request when a URI names no local file.
    void Open(const QStringList& uris, const QVariantMap& platformData, const QDBusMessage& call);
    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData, const QDBusMessage& call);

private:
    // Whether the request is to be carried out; if not, it has been answered.
    // While the program ends (its close check runs) the caller is told, and a
    // later launch then starts a player of its own. A request read after its
    // deadline is dropped without a word: its caller has given up on it and
    // starts its own player.
    bool taken(const PlatformData& data, const QDBusMessage& call);
    void refuse(const QDBusMessage& call, QDBusError::ErrorType type, const QString& text);

    QDBusConnection bus_;
    RequestQueue& requests_;
};

}  // namespace desktop
