// Playing the real game through its window: Start, then moves that slide a tile into the gap,
// each waited for until the board shows it.
#pragma once

#include <optional>

#include "board_reading.h"
#include "harness.h"

namespace e2e {

// Clicks Start and waits until a board shows; its gap.
std::optional<Cell> ClickStart(Game& game, const Theme& theme);

// Clicks the cell InGapColumn(gap) and waits until the board shows the gap there; the new gap.
std::optional<Cell> SlideIntoGap(Game& game, const Theme& theme, Cell gap);

// Waits until a board shows, with its gap at the cell if one is given; that board's gap.
std::optional<Cell> WaitForGap(Game& game, const Theme& theme, std::optional<Cell> gap);

}  // namespace e2e
