/*
 * Converts a launch's activation data between the struct and the string-keyed map sent over D-Bus,
 * and supplies the clock for its deadline. Empty or absent fields are left out when writing, and
 * come back as empty or unset when reading.
 */
#include "desktop/PlatformData.h"

#include <QMetaType>

#include <ctime>

namespace desktop {
namespace {

const QString kActivationToken = QStringLiteral("activation-token");
const QString kDesktopStartupId = QStringLiteral("desktop-startup-id");
const QString kDeadline = QStringLiteral("org.tonvale_player.deadline-us");

QString stringAt(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    // The type is compared exactly because toString() would also turn a number into text. A
    // missing key gives an invalid value and so an empty string.
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
}

}  // namespace

QVariantMap toVariantMap(const PlatformData& data)
{
    QVariantMap map;
    if (!data.activationToken.isEmpty()) map.insert(kActivationToken, data.activationToken);
    if (!data.desktopStartupId.isEmpty()) map.insert(kDesktopStartupId, data.desktopStartupId);
    if (data.deadlineUs) map.insert(kDeadline, QVariant::fromValue<qint64>(*data.deadlineUs));
    return map;
}

PlatformData platformDataOf(const QVariantMap& map)
{
    PlatformData data;
    data.activationToken = stringAt(map, kActivationToken);
    data.desktopStartupId = stringAt(map, kDesktopStartupId);
    const QVariant deadline = map.value(kDeadline);
    // Must match the qint64 written by toVariantMap(); a deadline of another integer type counts
    // as none.
    if (deadline.metaType() == QMetaType::fromType<qlonglong>()) data.deadlineUs = deadline.toLongLong();
    return data;
}

PlatformData launchActivation()
{
    PlatformData data;
    data.activationToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    data.desktopStartupId = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    return data;
}

qint64 monotonicNowUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 5 s and 1,999 ns give 5,000,001 us.
    return qint64{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

}  // namespace desktop
