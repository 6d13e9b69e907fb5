// The logical description of a font, from which the graphics device realizes it.
#pragma once

#include <cstdint>
#include <string>

namespace text {

enum class TFontPitch { fpDefault, fpVariable, fpFixed };
enum class TFontCharset : uint8_t { Ansi = 0, Default = 1, ShiftJis = 128 };

struct TFontStyles {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool operator==(const TFontStyles&) const = default;
};

struct LogFont {
  // Positive: the character cell's height; negative: the character height (the em); 0: default.
  int32_t Height = 0;
  // The line's angle in tenths of a degree, counter-clockwise.
  int32_t Escapement = 0;
  int32_t Orientation = 0;
  int32_t Weight = 400;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  TFontCharset Charset = TFontCharset::Default;
  TFontPitch Pitch = TFontPitch::fpDefault;
  // UTF-8; a name beginning with "@" is the vertical-writing variant of the rest of the name.
  std::string FaceName;
  bool operator==(const LogFont&) const = default;
};

}  // namespace text
