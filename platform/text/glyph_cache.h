// Glyph coverage bitmaps of one sized face, rasterised once per glyph and angle.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/text/freetype_face.h"
#include "platform/text/realized_font.h"

namespace text {

class GlyphCache {
 public:
  explicit GlyphCache(const FreeTypeFace& face) : face_(face) {}

  // The glyph turned counter-clockwise by angleTenths tenths of a degree, placed relative to its
  // origin; empty when FreeType cannot render it. The reference stays valid for the cache's life.
  const PlacedGlyph& Glyph(uint32_t glyphIndex, int32_t angleTenths);

 private:
  struct Bitmap {
    PlacedGlyph Placement;
    std::vector<uint8_t> Coverage;
  };

  Bitmap Rasterise(uint32_t glyphIndex, int32_t angleTenths) const;

  const FreeTypeFace& face_;
  std::unordered_map<uint64_t, Bitmap> glyphs_;
};

}  // namespace text
