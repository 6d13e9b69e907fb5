// Anti-aliased glyph bitmaps, turned by FreeType's transform while they are loaded.
#include "platform/text/glyph_cache.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace text {
namespace {

int32_t NormalisedAngle(int32_t angleTenths) {
  const int32_t angle = angleTenths % 3600;
  return angle < 0 ? angle + 3600 : angle;
}

FT_Matrix Rotation(int32_t angleTenths) {
  const double radians = angleTenths * std::numbers::pi / 1800.0;
  const auto fixed = [](double value) {
    return static_cast<FT_Fixed>(std::lround(value * 65536.0));
  };
  return FT_Matrix{fixed(std::cos(radians)), fixed(-std::sin(radians)), fixed(std::sin(radians)),
                   fixed(std::cos(radians))};
}

}  // namespace

const PlacedGlyph& GlyphCache::Glyph(uint32_t glyphIndex, int32_t angleTenths) {
  const int32_t angle = NormalisedAngle(angleTenths);
  const uint64_t key = static_cast<uint64_t>(angle) << 32 | glyphIndex;
  auto found = glyphs_.find(key);
  if (found == glyphs_.end()) {
    found = glyphs_.emplace(key, Rasterise(glyphIndex, angle)).first;
    found->second.Placement.Coverage = found->second.Coverage.data();
  }
  return found->second.Placement;
}

GlyphCache::Bitmap GlyphCache::Rasterise(uint32_t glyphIndex, int32_t angleTenths) const {
  FT_Face face = face_.Face();
  FT_Matrix rotation = Rotation(angleTenths);
  FT_Set_Transform(face, &rotation, nullptr);
  FT_Error error = FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
  // Shaping reads the same face, so the transform is only in place while a glyph is loaded.
  FT_Set_Transform(face, nullptr, nullptr);
  if (error == 0) error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
  Bitmap glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (error != 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  // FreeType counts the bitmap's top upward from the origin; the screen counts downward.
  glyph.Placement = PlacedGlyph{
      face->glyph->bitmap_left, -face->glyph->bitmap_top, width, height, width, nullptr};
  glyph.Coverage.resize(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    std::memcpy(glyph.Coverage.data() + static_cast<size_t>(row) * width,
                bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, width);
  }
  return glyph;
}

}  // namespace text
