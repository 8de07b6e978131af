/*
 * Turns D-Bus calls to show the window or open files into entries in the request queue. Activate
 * and Open first decode the caller's platform data and pass it through taken(), which can turn the
 * call away. A request that passes is queued and the slot returns, so Qt's automatic empty reply
 * reaches the caller as success.
 */
#include "desktop/ApplicationAdaptor.h"

#include "desktop/RequestQueue.h"
#include "ui/platform/FileUri.h"

#include <string>
#include <utility>
#include <vector>

namespace desktop {

ApplicationAdaptor::ApplicationAdaptor(QObject* object, QDBusConnection bus, RequestQueue& requests)
    : QDBusAbstractAdaptor(object),
      bus_(std::move(bus)),
      requests_(requests)
{
}

void ApplicationAdaptor::Activate(const QVariantMap& platformData, const QDBusMessage& call)
{
    const PlatformData data = platformDataOf(platformData);
    if (taken(data, call)) requests_.openFiles({}, data);
}

void ApplicationAdaptor::Open(const QStringList& uris, const QVariantMap& platformData,
                              const QDBusMessage& call)
{
    const PlatformData data = platformDataOf(platformData);
    if (!taken(data, call)) return;
    std::vector<std::string> files;
    for (const QString& uri : uris) {
        std::string path = ui::localPathOf(QUrl(uri, QUrl::StrictMode));
        if (path.empty()) {
            // Files are queued only after the loop, so one bad URI among several opens none of
            // them.
            refuse(call, QDBusError::InvalidArgs,
                   QStringLiteral("Tonvale Player opens local files only: ") + uri);
            return;
        }
        files.push_back(std::move(path));
    }
    requests_.openFiles(std::move(files), data);
}

void ApplicationAdaptor::ActivateAction(const QString& actionName, const QVariantList&, const QVariantMap&,
                                        const QDBusMessage& call)
{
    refuse(call, QDBusError::InvalidArgs, QStringLiteral("Tonvale Player has no action ") + actionName);
}

bool ApplicationAdaptor::taken(const PlatformData& data, const QDBusMessage& call)
{
    if (requests_.ending()) {
        refuse(call, QDBusError::Failed, QStringLiteral("Tonvale Player is ending and takes no files now"));
        return false;
    }
    // A call without a deadline passes at any age.
    if (data.deadlineUs && monotonicNowUs() > *data.deadlineUs) {
        call.setDelayedReply(true);  // never answered: nobody waits for it
        return false;
    }
    return true;
}

void ApplicationAdaptor::refuse(const QDBusMessage& call, QDBusError::ErrorType type, const QString& text)
{
    // Stops Qt from sending its own empty reply when the slot returns, which would be a second
    // answer to the same call.
    call.setDelayedReply(true);
    bus_.send(call.createErrorReply(type, text));
}

}  // namespace desktop
