// Fonts as the old framework has them: a TFont's properties and the realized font behind its
// handle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"
#include "platform/text/logical_font.h"

namespace text {

class RealizedFont;
// The font handle: a realized font, shared by every TFont and canvas that holds it.
using HFONT = std::shared_ptr<const RealizedFont>;

// GetObject: the logical description a handle was made from.
LogFont GetObject(const HFONT& font);
// CreateFontIndirect: a handle for a logical description; never null, even with no usable face.
HFONT CreateFontIndirect(const LogFont& description);

// Sets the screen's logical pixels per inch, which turns point sizes into heights (96 by default).
void SetScreenPixelsPerInch(int pixelsPerInch);

class TFont {
 public:
  TFont();

  const std::string& Name() const { return description_.FaceName; }
  int32_t Height() const { return description_.Height; }
  // The size in points, from the height at the current pixels per inch.
  int32_t Size() const;
  graphics::TColor Color() const { return color_; }
  TFontStyles Style() const;
  TFontPitch Pitch() const { return description_.Pitch; }
  TFontCharset Charset() const { return description_.Charset; }

  // Each of these builds a fresh, upright font.
  void SetName(std::string name);
  void SetHeight(int32_t height);
  // Height becomes -round(points x pixels per inch / 72), halves away from zero.
  void SetSize(int32_t points);
  void SetStyle(TFontStyles style);
  void SetPitch(TFontPitch pitch);
  void SetCharset(TFontCharset charset);

  // Keeps the current handle, turned or not.
  void SetColor(graphics::TColor color) { color_ = color; }

  // Made from the properties when there is none yet.
  const HFONT& Handle();
  void SetHandle(HFONT handle) { handle_ = std::move(handle); }

 private:
  void PropertiesChanged();

  LogFont description_;
  graphics::TColor color_ = graphics::clBlack;
  HFONT handle_;
};

}  // namespace text
