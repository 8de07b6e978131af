#pragma once
// An X11 atom by its name, asked of the server over an xcb connection. Any
// thread that owns the connection.

#include <xcb/xcb.h>

namespace ui::x11 {

// The atom named `name`, made if the server has none yet; XCB_ATOM_NONE when
// the server does not answer.
xcb_atom_t atomNamed(xcb_connection_t* c, const char* name);

}  // namespace ui::x11
