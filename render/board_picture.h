// The board picture: the bevelled frame, the sixteen tiles with their numbers, the side column.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/board.h"
#include "platform/graphics/canvas.h"
#include "render/theme.h"

namespace render {

inline constexpr int SideColumn = 5;
inline constexpr int PictureWidth = 520;
inline constexpr int PictureHeight = 420;
inline constexpr int TileSide = 90;

// The tile of cell n covers 100n - 85 to 100n + 4, for columns and rows alike.
constexpr int TileStart(int32_t n) { return 100 * n - 85; }

// Copies finished cells when it can (see board_stamps.h), else draws shape by shape; the pixels
// and the canvas settings it leaves are those of DrawBoardByShapes either way.
void DrawBoard(graphics::TCanvas& canvas, const core::Puzzle& puzzle, const ThemePalette& palette);
// The frame and the cells drawn one shape and one text at a time, as the drawing rules state.
void DrawBoardByShapes(graphics::TCanvas& canvas, const core::Puzzle& puzzle,
                       const ThemePalette& palette);
void DrawBoardFrame(graphics::TCanvas& canvas, const ThemePalette& palette);
void DrawCell(graphics::TCanvas& canvas, const core::Puzzle& puzzle, const ThemePalette& palette,
              int32_t column, int32_t row);
void DrawTile(graphics::TCanvas& canvas, const ThemePalette& palette, int32_t column, int32_t row);
// Sets the font height and draws the text embossed, centred in the cell's label box.
void DrawCellText(graphics::TCanvas& canvas, const ThemePalette& palette, int32_t column,
                  int32_t row, int32_t height, std::string_view text);
void DrawEmbossedText(graphics::TCanvas& canvas, const ThemePalette& palette, std::string_view text,
                      int32_t x, int32_t y, int32_t height);

}  // namespace render
