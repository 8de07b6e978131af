/*
 * Answers from the cells passed in, keeping no state between calls.
 */
#include "playlist/PlayOrder.h"

namespace playlist {

std::optional<int> nextSlotAfter(const TitleCells& cells, int slot, bool repeat)
{
    // Slot 50 fails the bound and goes straight to the repeat rule; slot 0 looks at slot 1.
    if (slot >= 0 && slot < kSlots && cells.filled(slot + 1)) return slot + 1;
    if (repeat && cells.filled(1)) return 1;
    return std::nullopt;
}

std::optional<int> nearestFilledSlot(const TitleCells& cells, int from, int step)
{
    for (int slot = from; slot >= 1 && slot <= kSlots; slot += step) {
        if (cells.filled(slot)) return slot;
    }
    return std::nullopt;
}

}  // namespace playlist
