// The board picture: the bevelled frame, the sixteen tiles with their numbers, the side column.
#include "render/board_picture.h"

#include <array>

#include "platform/rtl/convert.h"
#include "render/board_stamps.h"

namespace render {

namespace {

constexpr int InnerInset = 13;
constexpr int LabelBoxSide = 60;
constexpr int32_t NumberHeight = 55;
constexpr int32_t LargeEmbossAbove = 30;

struct SideLabel {
  std::string_view Text;
  int32_t Height;
};
// Rows 1 to 4 of the side column: Start, the maker's workshop in two lines, End.
constexpr std::array<SideLabel, core::BoardSize> SideLabels = {{
    {"Start", 28},
    {"Brenlow", 28},
    {"工房", 28},
    {"End", 30},
}};

constexpr int LabelBoxStart(int32_t n) { return 100 * n - 70; }

void SetPenAndBrush(graphics::TCanvas& canvas, graphics::TColor color) {
  canvas.Pen.SetColor(color);
  canvas.Brush.SetColor(color);
}

}  // namespace

void DrawBoard(graphics::TCanvas& canvas, const core::Puzzle& puzzle, const ThemePalette& palette) {
  if (!DrawBoardFromStamps(canvas, puzzle, palette)) {
    DrawBoardByShapes(canvas, puzzle, palette);
    return;
  }
  // The settings the last cell, End, leaves behind when it is drawn shape by shape.
  canvas.Pen.SetWidth(1);
  canvas.Pen.SetColor(palette.Face);
  canvas.MoveTo(TileStart(SideColumn) + TileSide, TileStart(core::BoardSize));
  canvas.Font.SetHeight(SideLabels.back().Height);
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  canvas.Font.SetColor(palette.Face);
}

void DrawBoardByShapes(graphics::TCanvas& canvas, const core::Puzzle& puzzle,
                       const ThemePalette& palette) {
  DrawBoardFrame(canvas, palette);
  for (int32_t column = 1; column <= core::BoardSize; ++column) {
    for (int32_t row = 1; row <= core::BoardSize; ++row)
      DrawCell(canvas, puzzle, palette, column, row);
  }
  for (int32_t row = 1; row <= core::BoardSize; ++row)
    DrawCell(canvas, puzzle, palette, SideColumn, row);
}

void DrawBoardFrame(graphics::TCanvas& canvas, const ThemePalette& palette) {
  canvas.Pen.SetWidth(1);
  SetPenAndBrush(canvas, palette.Light);
  canvas.Rectangle(0, 0, PictureWidth, PictureHeight);
  // The band is 11 pixels on the left and top but 10 on the right and bottom, as it always was.
  SetPenAndBrush(canvas, palette.Face);
  canvas.Rectangle(11, 11, 510, 410);
  // The two cuts stop the fill below at the lower-left and upper-right corners of the band.
  canvas.MoveTo(0, 420);
  canvas.LineTo(11, 409);
  canvas.MoveTo(520, 0);
  canvas.LineTo(509, 11);
  SetPenAndBrush(canvas, palette.Dark);
  canvas.FloodFill(515, 415, palette.Light, graphics::TFillStyle::fsSurface);
}

void DrawCell(graphics::TCanvas& canvas, const core::Puzzle& puzzle, const ThemePalette& palette,
              int32_t column, int32_t row) {
  DrawTile(canvas, palette, column, row);
  if (row < 1 || row > core::BoardSize) return;
  if (column >= 1 && column <= core::BoardSize) {
    const int32_t value = puzzle.Board[column][row];
    if (value != core::GapTile) {
      DrawCellText(canvas, palette, column, row, NumberHeight, rtl::IntToStr(value));
    }
  } else if (column == SideColumn) {
    const SideLabel& label = SideLabels[row - 1];
    DrawCellText(canvas, palette, column, row, label.Height, label.Text);
  }
}

void DrawTile(graphics::TCanvas& canvas, const ThemePalette& palette, int32_t column, int32_t row) {
  const int x1 = TileStart(column);
  const int y1 = TileStart(row);
  const int x2 = x1 + TileSide;
  const int y2 = y1 + TileSide;
  SetPenAndBrush(canvas, palette.Light);
  canvas.Pen.SetWidth(1);
  canvas.Rectangle(x1, y1, x2, y2);
  SetPenAndBrush(canvas, palette.Dark);
  // Its first pixel lies just below the tile and stays there as a lone dark dot, as it always has.
  canvas.MoveTo(x1, y2);
  canvas.LineTo(x2, y1);
  canvas.FloodFill(x2 - 1, y2 - 1, palette.Light, graphics::TFillStyle::fsSurface);
  SetPenAndBrush(canvas, palette.Face);
  canvas.Rectangle(x1 + InnerInset, y1 + InnerInset, x2 - InnerInset, y2 - InnerInset);
}

void DrawCellText(graphics::TCanvas& canvas, const ThemePalette& palette, int32_t column,
                  int32_t row, int32_t height, std::string_view text) {
  canvas.Font.SetHeight(height);
  const int width = canvas.TextWidth(text);
  const int textHeight = canvas.TextHeight(text);
  // Integer division truncates toward zero, so a text wider than the box moves left by less.
  const int x = LabelBoxStart(column) + (LabelBoxSide - width) / 2;
  const int y = LabelBoxStart(row) + (LabelBoxSide - textHeight) / 2;
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  DrawEmbossedText(canvas, palette, text, x, y, height);
}

void DrawEmbossedText(graphics::TCanvas& canvas, const ThemePalette& palette, std::string_view text,
                      int32_t x, int32_t y, int32_t height) {
  const int32_t offset = height > LargeEmbossAbove ? 2 : 1;
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  canvas.Font.SetColor(palette.Dark);
  canvas.TextOut(x - offset, y - offset, text);
  canvas.Font.SetColor(palette.Light);
  canvas.TextOut(x + offset, y + offset, text);
  canvas.Font.SetColor(palette.Face);
  canvas.TextOut(x, y, text);
}

}  // namespace render
