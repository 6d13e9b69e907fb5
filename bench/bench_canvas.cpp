// Speed of the canvas: a whole-bitmap rectangle against a memset of the same bytes, the board's
// frame and twenty tiles (rectangles, diagonals, flood fills), and the title's wide rounded outline.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "render/board_picture.h"
#include "render/theme.h"

namespace {

constexpr int PictureWidth = 520;
constexpr int PictureHeight = 420;
constexpr int64_t PictureBytes = int64_t{PictureWidth} * PictureHeight * 4;

// Argument 0: outlined in the fill colour, as the board and title draw their boxes (one block);
// 1: an outline of another colour, which takes the row-by-row road.
void BM_RectangleWholeBitmap(benchmark::State& state) {
  graphics::TBitmap bitmap(PictureWidth, PictureHeight);
  graphics::TCanvas& canvas = bitmap.Canvas();
  const bool outlined = state.range(0) != 0;
  graphics::TColor color = 0x3E5E7B;
  for (auto _ : state) {
    canvas.Pen.SetColor(outlined ? 0x273C57 : color);
    canvas.Brush.SetColor(color);
    canvas.Rectangle(0, 0, PictureWidth, PictureHeight);
    benchmark::DoNotOptimize(bitmap.Pixels());
    benchmark::ClobberMemory();
    color ^= 0x010101;
  }
  state.SetBytesProcessed(state.iterations() * PictureBytes);
}
BENCHMARK(BM_RectangleWholeBitmap)->Arg(0)->Arg(1);

// The memory bound the whole-bitmap rectangle is measured against.
void BM_MemsetWholeBitmap(benchmark::State& state) {
  graphics::TBitmap bitmap(PictureWidth, PictureHeight);
  int value = 0x5A;
  for (auto _ : state) {
    std::memset(bitmap.Row(0), value, PictureBytes);
    benchmark::DoNotOptimize(bitmap.Pixels());
    benchmark::ClobberMemory();
    value ^= 1;
  }
  state.SetBytesProcessed(state.iterations() * PictureBytes);
}
BENCHMARK(BM_MemsetWholeBitmap);

void BM_FrameAndTwentyTiles(benchmark::State& state) {
  graphics::TBitmap bitmap(PictureWidth, PictureHeight);
  graphics::TCanvas& canvas = bitmap.Canvas();
  render::Theme theme;
  render::SelectThemeColors(theme, 0);
  for (auto _ : state) {
    render::DrawBoardFrame(canvas, theme.Palette);
    for (int column = 1; column <= render::SideColumn; ++column)
      for (int row = 1; row <= 4; ++row) render::DrawTile(canvas, theme.Palette, column, row);
    benchmark::DoNotOptimize(bitmap.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameAndTwentyTiles)->Unit(benchmark::kMicrosecond);

void BM_RoundRectWidePen(benchmark::State& state) {
  graphics::TBitmap bitmap(PictureWidth, PictureHeight);
  graphics::TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.SetColor(0x2C5275);
  canvas.Pen.SetWidth(4);
  canvas.Brush.SetColor(0x5080A0);
  for (auto _ : state) {
    canvas.RoundRect(20, 20, 500, 400, 40, 40);
    benchmark::DoNotOptimize(bitmap.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RoundRectWidePen)->Unit(benchmark::kMicrosecond);

}  // namespace
