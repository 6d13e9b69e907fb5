// The one kind of move: a tile in the gap's row or column slides toward the gap.
#pragma once

#include <cstdint>

#include "core/board.h"

namespace core {

// Moves the tiles between the clicked cell and the gap one cell toward the gap, makes the
// clicked cell the gap and runs ScanBoard.
void SlideTiles(Puzzle& puzzle, int32_t clickColumn, int32_t clickRow, int32_t gapColumn,
                int32_t gapRow);

}  // namespace core
