/*
 * Turns incoming D-Bus calls into a queued call of the opener. Activate posts an empty list, Open
 * posts its paths once all the URIs have resolved, and ActivateAction answers with an error.
 * Refusals go out by hand over bus_, each after setDelayedReply, without which Qt would send its
 * own success reply when the slot returns.
 */
#include "desktop/ApplicationAdaptor.h"

#include "ui/platform/FileUri.h"

#include <QApplication>
#include <QDBusError>
#include <QMetaObject>

#include <utility>

namespace desktop {

ApplicationAdaptor::ApplicationAdaptor(QObject* object, QDBusConnection bus, Opener open)
    : QDBusAbstractAdaptor(object),
      bus_(std::move(bus)),
      open_(std::move(open))
{
}

void ApplicationAdaptor::Activate(const QVariantMap&) { post({}); }

void ApplicationAdaptor::Open(const QStringList& uris, const QVariantMap&, const QDBusMessage& call)
{
    if (refusedWhileABoxIsOpen(call)) return;
    std::vector<std::string> files;
    for (const QString& uri : uris) {
        std::string path = ui::localPathOf(QUrl(uri, QUrl::StrictMode));
        // Nothing has been posted yet, so the paths already gathered are dropped: a local file
        // followed by a web address opens neither.
        if (path.empty()) {
            call.setDelayedReply(true);
            bus_.send(call.createErrorReply(QDBusError::InvalidArgs,
                                            QStringLiteral("Tonvale Player opens local files only: ") + uri));
            return;
        }
        files.push_back(std::move(path));
    }
    post(std::move(files));
}

void ApplicationAdaptor::ActivateAction(const QString& actionName, const QVariantList&, const QVariantMap&,
                                        const QDBusMessage& call)
{
    call.setDelayedReply(true);
    bus_.send(call.createErrorReply(QDBusError::InvalidArgs,
                                    QStringLiteral("Tonvale Player has no action ") + actionName));
}

// The window takes no gestures while a box is open, and would drop the
// files: the caller is told, and a later launch then starts a player of its own.
bool ApplicationAdaptor::refusedWhileABoxIsOpen(const QDBusMessage& call)
{
    if (!QApplication::activeModalWidget()) return false;
    call.setDelayedReply(true);
    bus_.send(call.createErrorReply(QDBusError::Failed,
                                    QStringLiteral("Tonvale Player has a box open and takes no files now")));
    return true;
}

void ApplicationAdaptor::post(std::vector<std::string> files)
{
    // The lambda holds its own opener and list, so it needs nothing from this adaptor when it
    // runs. Qt discards the queued call if the parent is destroyed first.
    QMetaObject::invokeMethod(
        parent(), [open = open_, files = std::move(files)] { open(files); }, Qt::QueuedConnection);
}

}  // namespace desktop
