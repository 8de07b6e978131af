/*
 * Interns an atom by name, waiting one server round trip per call.
 */
#include "ui/platform/X11Atom.h"

#include <cstdlib>
#include <cstring>

namespace ui::x11 {

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, false, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // The caller owns xcb's malloc'd reply; free accepts the null of a failure.
    std::free(reply);
    return atom;
}

}  // namespace ui::x11
