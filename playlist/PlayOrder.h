#pragma once
// The list's rules of play order, over the cells alone: what plays when a
// track ends, and the nearest filled slot that Next and Previous go to.
// A slot is filled when its path is not empty (TitleCells::filled).

#include "playlist/TitleCells.h"

#include <optional>

namespace playlist {

// The slot that plays when slot `slot`'s track (1 to 50) has ended: slot + 1
// when it is filled, never a later one past an empty slot; else, with
// `repeat`, slot 1 when it is filled; none when the list is over.
std::optional<int> nextSlotAfter(const TitleCells& cells, int slot, bool repeat);

// The nearest filled slot from `from` on, in steps of `step` (+1 or -1),
// passing empty ones; none when there is none up to the end of the list
// that `step` goes to. A `from` outside 1 to 50 finds none.
std::optional<int> nearestFilledSlot(const TitleCells& cells, int from, int step);

}  // namespace playlist
