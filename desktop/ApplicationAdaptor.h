#pragma once
// org.freedesktop.Application, the freedesktop interface through which a
// launcher or a second launch of the program asks the running one to show
// its window (Activate) or to open files (Open). The player has no actions.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <string>
#include <vector>

namespace desktop {

class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // Each request, the local paths of the files asked for (none for
    // Activate), goes to `open` on the object's thread once the call has been
    // answered, so that a box it opens cannot hold up the caller. Becomes a
    // child of `object`, the object exported on `bus`.
    using Opener = std::function<void(const std::vector<std::string>& files)>;
    ApplicationAdaptor(QObject* object, QDBusConnection bus, Opener open);

public slots:
    void Activate(const QVariantMap& platformData);
    // Refuses the whole request when a URI names no local file, or while the
    // window has a box open, which takes no files.
    void Open(const QStringList& uris, const QVariantMap& platformData, const QDBusMessage& call);
    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData, const QDBusMessage& call);

private:
    bool refusedWhileABoxIsOpen(const QDBusMessage& call);
    void post(std::vector<std::string> files);

    QDBusConnection bus_;
    Opener open_;
};

}  // namespace desktop
