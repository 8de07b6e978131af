#include "desktop/HandOff.h"

#include "desktop/ApplicationAdaptor.h"
#include "desktop/PlatformData.h"
#include "ui/platform/FileUri.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include <filesystem>
#include <utility>

namespace desktop {
namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Application");
// The running player answers at once and opens the files afterwards; only a
// player that hangs (or is stopped) takes longer, and then this launch starts
// its own. The deadline comes earlier than the wait's end, so that an answer
// sent just before it still reaches this launch in time.
constexpr int kHandOffTimeoutMs = 2000;
constexpr qint64 kDeadlineUs = 1'500'000;

QString uriOf(const std::string& given)
{
    // The receiver may have another current folder, so a.mid given in /music goes out as
    // /music/a.mid. This overload reports failure through the error code, and the path then goes
    // as given.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(given, failed);
    return ui::fileUriOf(failed ? given : absolute.string());
}

}  // namespace

HandOffService::HandOffService(RequestQueue& requests, QDBusConnection bus) : bus_(std::move(bus))
{
    new ApplicationAdaptor(&exported_, bus_, requests);
    if (!bus_.isConnected() ||
        !bus_.registerObject(kApplicationPath, &exported_, QDBusConnection::ExportAdaptors))
        return;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed =
        bus_.interface()->registerService(kApplicationName, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    if (claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered) {
        name_ = Name::Owned;
        return;
    }
    bus_.unregisterObject(kApplicationPath);
    if (claimed.isValid()) name_ = Name::Taken;
}

HandOffService::~HandOffService()
{
    if (name_ != Name::Owned) return;
    bus_.unregisterService(kApplicationName);
    bus_.unregisterObject(kApplicationPath);
}

bool handFilesOver(QDBusConnection bus, const std::vector<std::string>& files, PlatformData launch)
{
    if (!bus.isConnected()) return false;
    const bool opens = !files.empty();
    QDBusMessage call =
        QDBusMessage::createMethodCall(kApplicationName, kApplicationPath, kInterface,
                                       opens ? QStringLiteral("Open") : QStringLiteral("Activate"));
    if (opens) {
        QStringList uris;
        for (const std::string& file : files) uris << uriOf(file);
        call << uris;
    }
    launch.deadlineUs = monotonicNowUs() + kDeadlineUs;
    call << toVariantMap(launch);
    return bus.call(call, QDBus::Block, kHandOffTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace desktop
