// A realized font: a face found by name, sized, shaped and rasterised, with its glyph caches.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/logical_font.h"

namespace text {

// A glyph's coverage (0 to 255), placed relative to the text's origin: the top-left corner of
// its character cells, in screen coordinates, already turned by the escapement.
struct PlacedGlyph {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Pitch = 0;
  const uint8_t* Coverage = nullptr;
};

class RealizedFont {
 public:
  virtual ~RealizedFont() = default;
  virtual const LogFont& Description() const = 0;
  // The character cell: ascent plus descent, in pixels; 0 with no usable face.
  virtual int CellHeight() const = 0;
  virtual int Ascent() const = 0;
  // The sum of the glyphs' advances, each rounded to whole pixels; 0 with no usable face.
  virtual int TextWidth(std::string_view utf8) const = 0;
  // The glyphs of a text, shaped and rasterised once and then served from the cache; valid until
  // another text is measured or laid out with this font.
  virtual std::span<const PlacedGlyph> Layout(std::string_view utf8) const = 0;
  // The family of the face that stands for the description's name; empty with no usable face.
  virtual std::string FamilyName() const = 0;
  // The em size in pixels; 0 with no usable face.
  virtual double EmPixels() const = 0;
};

}  // namespace text
