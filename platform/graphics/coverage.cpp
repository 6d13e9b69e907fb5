// Coverage blending, exact at the ends: 0 leaves the pixel, 255 writes the colour itself.
#include "platform/graphics/coverage.h"

#include <algorithm>

namespace graphics::raster {

namespace {

uint32_t Blend(uint32_t under, uint32_t over, uint32_t coverage) {
  const uint32_t rest = 255 - coverage;
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t channel =
        (((over >> shift) & 0xFF) * coverage + ((under >> shift) & 0xFF) * rest + 127) / 255;
    result |= channel << shift;
  }
  return result;
}

}  // namespace

void BlendCoverage(TBitmap& bitmap, int64_t originX, int64_t originY, const text::PlacedGlyph& glyph,
                   uint32_t word) {
  if (glyph.Coverage == nullptr || glyph.Width <= 0 || glyph.Height <= 0) return;
  const int64_t left = originX + glyph.Left;
  const int64_t top = originY + glyph.Top;
  // The clip is in the glyph's own coordinates, with exclusive ends. A glyph 10 wide at left = -3
  // on a bitmap 5 wide runs from column 3 up to 8, which lands on pixels 0 to 4. A glyph wholly
  // outside gets an empty range.
  const int64_t firstColumn = std::max<int64_t>(0, -left);
  const int64_t lastColumn = std::min<int64_t>(glyph.Width, bitmap.Width() - left);
  const int64_t firstRow = std::max<int64_t>(0, -top);
  const int64_t lastRow = std::min<int64_t>(glyph.Height, bitmap.Height() - top);
  for (int64_t row = firstRow; row < lastRow; ++row) {
    const uint8_t* coverage = glyph.Coverage + row * glyph.Pitch;
    uint32_t* pixels = bitmap.Row(static_cast<int>(top + row));
    for (int64_t column = firstColumn; column < lastColumn; ++column) {
      const uint32_t alpha = coverage[column];
      if (alpha == 0) continue;
      uint32_t& pixel = pixels[left + column];
      pixel = alpha == 255 ? word : Blend(pixel, word, alpha);
    }
  }
}

}  // namespace graphics::raster
