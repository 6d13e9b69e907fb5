// The title screen: backdrop, rounded frame, embossed titles and, for matcha, the corner band.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"
#include "render/theme.h"

namespace render {

// The fixed browns of the title and completion screens.
inline constexpr graphics::TColor BrownLight = 0x3E5E7B;
inline constexpr graphics::TColor BrownMedium = 0x2C5275;
inline constexpr graphics::TColor BrownDeep = 0x273C57;

// imageWidth is Image1's width; windowFontName the window font's face name.
void DrawTitleScreen(graphics::TCanvas& canvas, int imageWidth, std::string_view windowFontName,
                     const Theme& theme);
// keepX 0 centres the text across imageWidth and ignores x.
void DrawTitleText(graphics::TCanvas& canvas, int imageWidth, std::string_view text, int32_t x,
                   int32_t y, int32_t size, int32_t keepX);
void DrawLimitedTimeBanner(graphics::TCanvas& canvas, graphics::TColor textColor);

}  // namespace render
