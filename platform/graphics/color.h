// Colours as the old framework takes them: 0x00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>

namespace graphics {

using TColor = uint32_t;

constexpr TColor RGB(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
         static_cast<TColor>(blue) << 16;
}
constexpr uint8_t GetRValue(TColor color) { return color & 0xFF; }
constexpr uint8_t GetGValue(TColor color) { return (color >> 8) & 0xFF; }
constexpr uint8_t GetBValue(TColor color) { return (color >> 16) & 0xFF; }

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

}  // namespace graphics
