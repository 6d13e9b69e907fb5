// The board picture: the bevelled frame, the sixteen tiles with their numbers, the side column.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/board.h"
#include "platform/graphics/canvas.h"
#include "render/theme.h"

namespace render {

inline constexpr int SideColumn = 5;

void DrawBoard(graphics::TCanvas& canvas, const core::Puzzle& puzzle, const ThemePalette& palette);
void DrawBoardFrame(graphics::TCanvas& canvas, const ThemePalette& palette);
void DrawCell(graphics::TCanvas& canvas, const core::Puzzle& puzzle, const ThemePalette& palette,
              int32_t column, int32_t row);
void DrawTile(graphics::TCanvas& canvas, const ThemePalette& palette, int32_t column, int32_t row);
// Sets the font height and draws the text embossed, centred in the cell's label box.
void DrawCellText(graphics::TCanvas& canvas, const ThemePalette& palette, int32_t column,
                  int32_t row, int32_t height, std::string_view text);
void DrawEmbossedText(graphics::TCanvas& canvas, const ThemePalette& palette,
                      std::string_view text, int32_t x, int32_t y, int32_t height);

}  // namespace render
