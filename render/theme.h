// The four chocolate colour themes and the choice of one at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"

namespace render {

struct ThemePalette {
  graphics::TColor Light = 0;
  graphics::TColor Face = 0;
  graphics::TColor Dark = 0;
  graphics::TColor Backdrop = 0;
  bool operator==(const ThemePalette&) const = default;
};

struct Theme {
  int32_t ThemeIndex = 0;
  ThemePalette Palette;
};

// Loads the palette of themes 0 to 3; any other number changes nothing.
void SelectThemeColors(Theme& theme, int32_t themeIndex);

// Seeds the random generator, draws a theme (milk strongly favoured), lets May and December
// override the draw, and loads the palette.
void ChooseTheme(Theme& theme);

// The second "/"-separated field of today's date text, as a number; raises rtl::EConvertError
// when that field is no number.
int32_t CurrentMonth();

// side "-": the text before the first separator; "+": the text after it; otherwise empty.
std::string SplitAtSeparator(std::string_view text, std::string_view separator,
                             std::string_view side);

// "Milk", "White", "Bitter", "抹茶"; empty for any other index.
std::string_view ThemeName(int32_t themeIndex);

}  // namespace render
