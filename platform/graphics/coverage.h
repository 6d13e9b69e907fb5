// Anti-aliased glyphs: a coverage mask blended in one colour over the bitmap.
#pragma once

#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/text/realized_font.h"

namespace graphics::raster {

// Blends `word` over the bitmap with alpha coverage / 255, the mask's top-left corner placed at
// (originX + glyph.Left, originY + glyph.Top); the parts outside the bitmap are skipped.
void BlendCoverage(TBitmap& bitmap, int64_t originX, int64_t originY, const text::PlacedGlyph& glyph,
                   uint32_t word);

}  // namespace graphics::raster
