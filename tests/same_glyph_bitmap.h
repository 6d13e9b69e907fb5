// Comparing two glyphs' coverage bitmaps, wherever they were placed.
#pragma once

#include <algorithm>

#include "platform/text/realized_font.h"

namespace text_test {

inline bool SameGlyphBitmap(const text::PlacedGlyph& a, const text::PlacedGlyph& b) {
  if (a.Width != b.Width || a.Height != b.Height) return false;
  for (int row = 0; row < a.Height; ++row) {
    if (!std::equal(a.Coverage + row * a.Pitch, a.Coverage + row * a.Pitch + a.Width,
                    b.Coverage + row * b.Pitch)) {
      return false;
    }
  }
  return true;
}

}  // namespace text_test
