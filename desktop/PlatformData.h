#pragma once
// The platform-data of org.freedesktop.Application's calls, as a later launch
// of the player sends it and the running player reads it: the launch's
// activation token, which lets the running player raise its window where
// the desktop refuses a raise without one (Wayland's XDG_ACTIVATION_TOKEN,
// X11's DESKTOP_STARTUP_ID, under the keys the interface names), and the
// hand-off's deadline. Any thread.

#include <QString>
#include <QVariantMap>

#include <optional>

namespace desktop {

struct PlatformData {
    QString activationToken;   // "activation-token"
    QString desktopStartupId;  // "desktop-startup-id"
    // CLOCK_MONOTONIC in microseconds, the same clock in every process of the
    // machine: after it the later launch no longer waits for the answer and
    // starts a player of its own, so the call must not be carried out.
    // None from a caller that names none (a file manager): no deadline.
    std::optional<qint64> deadlineUs;
};

QVariantMap toVariantMap(const PlatformData& data);
// Values of another type than the key's are left out.
PlatformData platformDataOf(const QVariantMap& map);

// CLOCK_MONOTONIC now, in microseconds.
qint64 monotonicNowUs();

// This launch's activation token from its environment, to be read before the
// toolkit starts: Qt's X11 platform takes DESKTOP_STARTUP_ID out of it.
PlatformData launchActivation();

}  // namespace desktop
