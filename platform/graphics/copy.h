// Copying a block of one bitmap onto another, writing only the pixels that differ.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/rect.h"

namespace graphics::raster {

// Copies `from` of the source to (x, y) of the target, unscaled and clipped to both bitmaps.
// Returns the area it wrote: a copy of what is already there changes nothing and returns nothing.
ChangedArea CopyChangedRows(TBitmap& target, int x, int y, const TBitmap& source, TRect from);

}  // namespace graphics::raster
