// Shaping one line of text with HarfBuzz into glyphs along the line, in whole-pixel advances.
#pragma once

#include <hb.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/text/vertical_name.h"

namespace text {

enum class GlyphPose { Upright, Sideways };

// A glyph's origin in the line's own frame, in pixels: Along the line from its start, Across it
// upward from the baseline. A sideways glyph is turned a quarter turn counter-clockwise.
struct ShapedGlyph {
  uint32_t GlyphIndex = 0;
  double Along = 0;
  double Across = 0;
  GlyphPose Pose = GlyphPose::Upright;
  // Which of the line's faces the glyph index belongs to.
  int Face = 0;
};

struct ShapedLine {
  // The sum of the advances, each rounded to whole pixels.
  int Width = 0;
  std::vector<ShapedGlyph> Glyphs;
};

// A stretch of the text, in bytes, drawn from one face of the line: 0 is the font's own face.
struct FaceSpan {
  unsigned Start = 0;
  unsigned End = 0;
  int Face = 0;
};

// A face's HarfBuzz font, made ready to shape at that face's size.
using ShapingFontOf = std::function<hb_font_t*(int face)>;

// In vertical writing the full-width characters are shaped top to bottom with vertical forms and
// lie sideways, their column's centre line sideAxis pixels above the baseline; the other
// characters are shaped left to right as in horizontal writing. Each face shapes its own spans,
// which cover the text in order.
ShapedLine ShapeLine(const ShapingFontOf& fontOf, std::span<const FaceSpan> faces,
                     std::string_view utf8, Writing writing, double sideAxis);

}  // namespace text
