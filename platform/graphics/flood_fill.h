// Surface flood fill: the 4-connected region of one exact colour, repainted span by span.
#pragma once

#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/rect.h"

namespace graphics::raster {

// Repaints with `replacement` every pixel of exactly `target` that is connected to (x, y) through
// horizontal and vertical neighbours; a seed outside the bitmap or of another colour paints
// nothing. Returns the area it repainted.
ChangedArea FloodFill(TBitmap& bitmap, int x, int y, uint32_t target, uint32_t replacement);

}  // namespace graphics::raster
