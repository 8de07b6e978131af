#include "WindowRegion.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>

namespace e2e {
namespace {

// Bright in two channels and dark in the third: the label's text, not its
// edges blended with the black box behind it.
bool near(int on1, int on2, int off) { return on1 > 200 && on2 > 200 && off < 80; }

}  // namespace

RegionPicture readRegion(unsigned long window, const Region& r)
{
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) throw std::runtime_error("cannot open the X display");
    const auto destroy = [](XImage* image) { XDestroyImage(image); };  // a macro in Xutil.h
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display.get(), window, r.x, r.y, unsigned(r.width), unsigned(r.height), AllPlanes, ZPixmap),
        destroy);
    if (!image) throw std::runtime_error("cannot read the window's pixels");
    RegionPicture picture{14695981039346656037ull, 0, 0};  // FNV-1a over the pixel values
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            const int red = int(pixel >> 16 & 0xFF), green = int(pixel >> 8 & 0xFF), blue = int(pixel & 0xFF);
            picture.yellow += near(red, green, blue);
            picture.aqua += near(green, blue, red);
            for (unsigned long rest = pixel, byte = 0; byte < 4; ++byte, rest >>= 8) {
                picture.digest = (picture.digest ^ (rest & 0xFF)) * 1099511628211ull;
            }
        }
    }
    return picture;
}

}  // namespace e2e
