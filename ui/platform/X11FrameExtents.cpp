#include "ui/platform/X11FrameExtents.h"

#include "ui/platform/X11Atom.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace ui::x11 {
namespace {

xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// An atom stays the same for the server's life: each is asked for once.
xcb_atom_t frameExtentsAtom(xcb_connection_t* c)
{
    static const xcb_atom_t atom = atomNamed(c, "_NET_FRAME_EXTENTS");
    return atom;
}

xcb_atom_t supportedAtom(xcb_connection_t* c)
{
    static const xcb_atom_t atom = atomNamed(c, "_NET_SUPPORTED");
    return atom;
}

// Up to `count` 32-bit items of a property; an empty reply when it is not set.
ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                            xcb_atom_t type, uint32_t count)
{
    return ReplyPtr<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, name, type, 0, count), nullptr));
}

}  // namespace

bool managerAnnouncesFrames()
{
    xcb_connection_t* c = connection();
    if (!c) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto supported = property(c, root, supportedAtom(c), XCB_ATOM_ATOM, 4096);
    if (!supported || supported->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, frameExtentsAtom(c)) != atoms + count;
}

std::optional<QMargins> frameExtents(const QWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c || !window.handle()) return std::nullopt;
    const auto extents =
        property(c, static_cast<xcb_window_t>(window.winId()), frameExtentsAtom(c), XCB_ATOM_CARDINAL, 4);
    if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
        return QMargins();
    // In the property's order: left, right, top, bottom; in the screen's
    // pixels, where the window's geometry is in logical ones. The outer
    // bounds in logical pixels are the screen's rounded to the nearest, half
    // up: from the inside's edge, a half rounds towards the inside on the left
    // and top and away from it on the right and bottom, so that a window
    // maximised under a frame of an odd number of pixels still fills the
    // screen exactly.
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
    const qreal scale = window.devicePixelRatio();
    const auto leading = [scale](uint32_t pixels) { return int(std::ceil(qreal(pixels) / scale - 0.5)); };
    const auto trailing = [scale](uint32_t pixels) { return int(std::floor(qreal(pixels) / scale + 0.5)); };
    return QMargins(leading(value[0]), leading(value[2]), trailing(value[1]), trailing(value[3]));
}

bool announcesFrameExtents(const QByteArray& eventType, void* message, const QWindow& window)
{
    xcb_connection_t* c = connection();
    if (!c || !window.handle() || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    return notify->window == static_cast<xcb_window_t>(window.winId()) && notify->atom == frameExtentsAtom(c);
}

}  // namespace ui::x11
