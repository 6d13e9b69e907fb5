// A rectangle, its corners optionally rounded by an ellipse, painted row by row.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/raster.h"

namespace graphics::raster {

struct RoundedRectangle {
  // The pixels covered, inclusive, as a pen of width 1 outlines them.
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Right = 0;
  int64_t Bottom = 0;
  // The corner ellipse's full width and height; 0 gives square corners.
  int64_t EllipseWidth = 0;
  int64_t EllipseHeight = 0;
};

// Fills the shape with the brush word (when there is one), then stamps the pen tip on every
// pixel of its one-pixel outline: the shape's pixels with a 4-neighbour outside it.
void DrawRoundedRectangle(TBitmap& bitmap, const RoundedRectangle& shape, const PenTip& tip,
                          uint32_t penWord, std::optional<uint32_t> brushWord);

}  // namespace graphics::raster
