// The canvas's straight line: Bresenham's pixels from the start up to, not including, the end.
#pragma once

#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/raster.h"

namespace graphics::raster {

// Stamps the pen tip on every pixel of the thin line from (x0, y0) towards (x1, y1): the start
// pixel is painted, the end pixel is not, and a line of zero length paints nothing.
void DrawLine(TBitmap& bitmap, const PenTip& tip, uint32_t word, int64_t x0, int64_t y0,
              int64_t x1, int64_t y1);

}  // namespace graphics::raster
