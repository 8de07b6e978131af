#pragma once
// What a region of a window on the X display shows: a digest of its pixels
// (two reads with the same digest showed the same picture) and how many of
// them are in the time display's two colours.

#include <cstdint>
#include <string>

namespace e2e {

struct Region {
    int x, y, width, height;  // in the window's client coordinates
};

struct RegionPicture {
    uint64_t digest;
    int yellow;  // near #FFFF00: the time label with no device open, or remaining time
    int aqua;    // near #00FFFF: elapsed time
};

// Reads the region from the display named by $DISPLAY. Raises when the
// display or the window cannot be read.
RegionPicture readRegion(unsigned long window, const Region& region);

}  // namespace e2e
