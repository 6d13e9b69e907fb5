// Speed of the pictures: the board, one whole move, the title screen, the completion overlay, and
// a plain memset of the board's bytes as the memory bound to compare with.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/board.h"
#include "core/scramble.h"
#include "core/slide.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/random.h"
#include "render/board_picture.h"
#include "render/completion_screen.h"
#include "render/theme.h"
#include "render/title_screen.h"

namespace {

constexpr int PictureWidth = 520;
constexpr int PictureHeight = 420;
constexpr int64_t PictureBytes = int64_t{PictureWidth} * PictureHeight * 4;
constexpr const char* WindowFontName = "ＭＳ Ｐゴシック";

render::Theme LoadedTheme(int32_t index) {
  render::Theme theme;
  theme.ThemeIndex = index;
  render::SelectThemeColors(theme, index);
  return theme;
}

core::Puzzle ScrambledPuzzle() {
  rtl::RandomSource& source = rtl::SeededRandom(3);
  core::Puzzle puzzle;
  core::LoadWinPatterns(puzzle, rtl::StrToInt);
  core::ResetBoard(puzzle);
  core::ScanBoard(puzzle);
  core::Scramble(puzzle, [&source](int32_t bound) { return source.Below(bound); });
  return puzzle;
}

// The window's bitmap with the window font on its canvas, as after start-up.
struct Surface {
  Surface() : Bitmap(PictureWidth, PictureHeight), Canvas(Bitmap.Canvas()) {
    Canvas.Font.SetName(WindowFontName);
  }
  graphics::TBitmap Bitmap;
  graphics::TCanvas& Canvas;
};

void BM_DrawBoard(benchmark::State& state) {
  Surface surface;
  const core::Puzzle puzzle = ScrambledPuzzle();
  const render::ThemePalette palette = LoadedTheme(0).Palette;
  for (auto _ : state) {
    render::DrawBoard(surface.Canvas, puzzle, palette);
    benchmark::DoNotOptimize(surface.Bitmap.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * PictureBytes);
}
BENCHMARK(BM_DrawBoard);

// The same board after something else was drawn on the canvas (here one pixel, with the colour it
// already has), so the board cannot trust the picture it left and checks every row.
void BM_DrawBoardAfterOtherDrawing(benchmark::State& state) {
  Surface surface;
  const core::Puzzle puzzle = ScrambledPuzzle();
  const render::ThemePalette palette = LoadedTheme(0).Palette;
  for (auto _ : state) {
    surface.Canvas.Pen.SetColor(palette.Light);
    surface.Canvas.Brush.SetColor(palette.Light);
    surface.Canvas.Rectangle(0, 0, 1, 1);
    render::DrawBoard(surface.Canvas, puzzle, palette);
    benchmark::DoNotOptimize(surface.Bitmap.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * PictureBytes);
}
BENCHMARK(BM_DrawBoardAfterOtherDrawing);

// The board drawn one shape and one text at a time, as the drawing rules state them.
void BM_DrawBoardByShapes(benchmark::State& state) {
  Surface surface;
  const core::Puzzle puzzle = ScrambledPuzzle();
  const render::ThemePalette palette = LoadedTheme(0).Palette;
  for (auto _ : state) {
    render::DrawBoardByShapes(surface.Canvas, puzzle, palette);
    benchmark::DoNotOptimize(surface.Bitmap.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * PictureBytes);
}
BENCHMARK(BM_DrawBoardByShapes);

// A click's move as the game runs it: the slide with its solved test, then the redraw and the
// second test. The tile next to the gap goes back and forth, so the board stays scrambled.
void BM_WholeMove(benchmark::State& state) {
  Surface surface;
  core::Puzzle puzzle = ScrambledPuzzle();
  const render::ThemePalette palette = LoadedTheme(0).Palette;
  for (auto _ : state) {
    const int32_t clickColumn = puzzle.GapColumn > 1 ? puzzle.GapColumn - 1 : 2;
    core::SlideTiles(puzzle, clickColumn, puzzle.GapRow, puzzle.GapColumn, puzzle.GapRow);
    render::DrawBoard(surface.Canvas, puzzle, palette);
    benchmark::DoNotOptimize(core::ScanBoard(puzzle));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeMove);

// Milk (no band) and matcha (band and turned words).
void BM_TitleScreen(benchmark::State& state) {
  Surface surface;
  const render::Theme theme = LoadedTheme(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    render::DrawTitleScreen(surface.Canvas, PictureWidth, WindowFontName, theme);
    benchmark::DoNotOptimize(surface.Bitmap.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TitleScreen)->Arg(0)->Arg(3);

// The overlay without its closing sound, drawn again over itself; no board redraw is counted.
void BM_CompletionOverlay(benchmark::State& state) {
  Surface surface;
  const render::ThemePalette palette = LoadedTheme(0).Palette;
  for (auto _ : state) {
    render::DrawCompletionOverlay(surface.Canvas, PictureHeight, PictureHeight, palette, 0.5,
                                  0.5 + 207.0 / 86400.0);
    benchmark::DoNotOptimize(surface.Bitmap.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CompletionOverlay);

// Writing every byte of the picture once: the least any full redraw can cost.
void BM_MemsetBoardBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes(PictureBytes);
  uint8_t value = 0;
  for (auto _ : state) {
    std::memset(bytes.data(), ++value, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * PictureBytes);
}
BENCHMARK(BM_MemsetBoardBytes);

}  // namespace
