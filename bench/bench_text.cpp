// Speed of text: one embossed two-digit number at height 55 with a warm cache, as each tile draws
// it, and the layout alone of a fresh handle from the shared fonts.
#include <benchmark/benchmark.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/text/font.h"
#include "platform/text/realized_font.h"

namespace {

constexpr const char* WindowFontName = "ＭＳ Ｐゴシック";

// Three copies around (x, y), each after the height is set again, as an embossed cell text.
void DrawEmbossedNumber(graphics::TCanvas& canvas, int x, int y) {
  canvas.Font.SetHeight(55);
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  canvas.Font.SetColor(graphics::RGB(0x57, 0x3C, 0x27));
  canvas.TextOut(x - 2, y - 2, "15");
  canvas.Font.SetColor(graphics::RGB(0xE0, 0xC8, 0xA8));
  canvas.TextOut(x + 2, y + 2, "15");
  canvas.Font.SetColor(graphics::RGB(0x9B, 0x7A, 0x5A));
  canvas.TextOut(x, y, "15");
}

void BM_EmbossedNumberAtHeight55(benchmark::State& state) {
  graphics::TBitmap bitmap(520, 420);
  graphics::TCanvas& canvas = bitmap.Canvas();
  canvas.Font.SetName(WindowFontName);
  DrawEmbossedNumber(canvas, 130, 130);
  for (auto _ : state) {
    DrawEmbossedNumber(canvas, 130, 130);
    benchmark::DoNotOptimize(bitmap.Pixels());
  }
}
BENCHMARK(BM_EmbossedNumberAtHeight55)->Unit(benchmark::kMicrosecond);

void BM_LayoutFromAFreshlySetHeight(benchmark::State& state) {
  text::TFont font;
  font.SetName(WindowFontName);
  font.SetHeight(55);
  font.Handle()->Layout("15");
  for (auto _ : state) {
    font.SetHeight(55);
    benchmark::DoNotOptimize(font.Handle()->Layout("15").data());
  }
}
BENCHMARK(BM_LayoutFromAFreshlySetHeight);

}  // namespace
