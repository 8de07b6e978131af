#pragma once
// A launch's right to bring a window to the front, which a later launch of
// the program hands on to the running one: the desktop refuses a raise
// without it (Wayland's compositors, X11's focus-stealing prevention). UI
// thread.

#include <QString>

class QWidget;

namespace ui {

struct LaunchActivation {
    QString activationToken;   // Wayland's XDG_ACTIVATION_TOKEN
    QString desktopStartupId;  // X11's DESKTOP_STARTUP_ID, its time after "_TIME"
};

// Gives `window` (shown) the focus: with the launch's token on Wayland; on
// X11 as asked at the time of the launch's user action, after which the
// launch's startup notification is ended ("remove"), since the launch shows
// no window of its own that would end it. Without a token, as any raise.
void activateForLaunch(QWidget& window, const LaunchActivation& launch);

}  // namespace ui
