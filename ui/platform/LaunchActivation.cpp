#include "ui/platform/LaunchActivation.h"

#include "ui/platform/X11Atom.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace ui {
namespace {

using x11::atomNamed;

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The X server time of the user's action that started the launch: the
// digits after the id's last "_TIME".
std::optional<uint32_t> launchTime(const QByteArray& startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0) return std::nullopt;
    bool number = false;
    const uint time = startupId.mid(at + 5).toUInt(&number);
    return number ? std::optional<uint32_t>(time) : std::nullopt;
}

// _NET_ACTIVE_WINDOW from an application, with the launch's time, as the
// window manager's focus-stealing prevention weighs it.
void activateAt(xcb_connection_t* c, xcb_window_t window, uint32_t time)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atomNamed(c, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1;  // from an application
    message.data.data32[1] = time;
    xcb_send_event(c, false, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

// The startup-notification message "remove: ID=..." with its closing NUL,
// 20 bytes per client message to the root window: the first
// _NET_STARTUP_INFO_BEGIN, the rest _NET_STARTUP_INFO.
void endStartupNotification(xcb_connection_t* c, xcb_window_t sender, const QByteArray& startupId)
{
    QByteArray quoted = startupId;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    const QByteArray text = "remove: ID=\"" + quoted + '"';
    const qsizetype length = text.size() + 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 8;
    message.window = sender;
    const xcb_atom_t begin = atomNamed(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atomNamed(c, "_NET_STARTUP_INFO");
    for (qsizetype sent = 0; sent < length; sent += 20) {
        message.type = sent == 0 ? begin : more;
        std::memset(message.data.data8, 0, sizeof message.data.data8);
        std::memcpy(message.data.data8, text.constData() + sent, std::min<qsizetype>(20, text.size() - sent));
        xcb_send_event(c, false, rootOf(c), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&message));
    }
}

void activateOnX11(xcb_connection_t* c, QWidget& window, const QByteArray& startupId)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (const std::optional<uint32_t> time = launchTime(startupId)) activateAt(c, id, *time);
    endStartupNotification(c, id, startupId);
    xcb_flush(c);
}

}  // namespace

void activateForLaunch(QWidget& window, const LaunchActivation& launch)
{
    // Qt's Wayland shell takes the token from the environment at the next
    // activation, and takes it out again.
    if (!launch.activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", launch.activationToken.toUtf8());
    window.activateWindow();
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && !launch.desktopStartupId.isEmpty())
        activateOnX11(x11->connection(), window, launch.desktopStartupId.toUtf8());
}

}  // namespace ui
