// quadrillo-pictures <outdir>: the README's pictures, drawn by the game's own render code.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/board.h"
#include "core/scramble.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/random.h"
#include "render/board_picture.h"
#include "render/completion_screen.h"
#include "render/theme.h"
#include "render/title_screen.h"

namespace {

// Writes six PNG files into the directory given on the command line: a title screen for each of
// the four themes, a scrambled board and the completion screen. Each writer draws on a bitmap of
// its own and passes it to Save, whose result travels back to main and decides the exit code. The
// seed, clock and theme numbers are fixed, so neither the date nor a fresh random draw decides
// what is shown.
constexpr int PictureWidth = 520;
constexpr int PictureHeight = 420;
constexpr const char* WindowFontName = "ＭＳ Ｐゴシック";
constexpr uint64_t ScrambleSeed = 2008;
// A game of 3 minutes 27 seconds, started at noon.
constexpr double StartTime = 0.5;
// 207 seconds is 3 x 60 + 27, divided by the 86400 seconds of a day because times are day
// fractions.
constexpr double EndTime = 0.5 + 207.0 / 86400.0;

// The pictures must not depend on the machine's date or locale: a fixed 24-hour time format.
class PictureClock : public rtl::LocalClock {
 public:
  double TimeOfDay() override { return StartTime; }
  std::string ShortDateText() override { return "2008/01/17"; }
  int Month() override { return 1; }
  std::string LongTimeText(double dayFraction) override {
    // Rounding to whole milliseconds first keeps a fraction a hair under 207 seconds from being
    // cut to 206; it gives 207000, then 207, shown as "0:03:27".
    const long long seconds = std::llround(dayFraction * 86'400'000) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
  }
};

// Sets the index and the palette from one number, bypassing ChooseTheme and so its date and random
// draw.
render::Theme LoadedTheme(int32_t index) {
  render::Theme theme;
  theme.ThemeIndex = index;
  render::SelectThemeColors(theme, index);
  return theme;
}

bool Save(const graphics::TBitmap& bitmap, const std::string& path) {
  if (graphics::SaveBitmapToPng(bitmap, path)) return true;
  std::fprintf(stderr, "quadrillo-pictures: cannot write %s\n", path.c_str());
  return false;
}

// The title screen as the window first shows it.
bool WriteTitle(const std::string& directory, int32_t themeIndex) {
  graphics::TBitmap bitmap(PictureWidth, PictureHeight);
  graphics::TCanvas& canvas = bitmap.Canvas();
  render::DrawTitleScreen(canvas, PictureWidth, WindowFontName, LoadedTheme(themeIndex));
  return Save(bitmap, directory + "/title-" + std::to_string(themeIndex) + ".png");
}

bool WriteBoardInPlay(const std::string& directory) {
  core::Puzzle puzzle;
  core::ResetBoard(puzzle);
  core::ScanBoard(puzzle);
  rtl::RandomSource& random = rtl::SeededRandom(ScrambleSeed);
  core::Scramble(puzzle, [&random](int32_t bound) { return random.Below(bound); });
  // Scramble has changed the board since the first scan, so it is scanned again before it is
  // drawn.
  core::ScanBoard(puzzle);
  graphics::TBitmap bitmap(PictureWidth, PictureHeight);
  graphics::TCanvas& canvas = bitmap.Canvas();
  // DrawBoard is given no font name, unlike DrawTitleScreen, so the canvas must already hold the
  // face.
  canvas.Font.SetName(WindowFontName);
  render::DrawBoard(canvas, puzzle, LoadedTheme(0).Palette);
  return Save(bitmap, directory + "/board.png");
}

// The solved board with its marker in the gap, then the overlay, as the winning move draws them.
bool WriteCompletion(const std::string& directory) {
  core::Puzzle puzzle;
  core::ResetBoard(puzzle);
  core::ScanBoard(puzzle);
  const render::ThemePalette palette = LoadedTheme(0).Palette;
  graphics::TBitmap bitmap(PictureWidth, PictureHeight);
  graphics::TCanvas& canvas = bitmap.Canvas();
  canvas.Font.SetName(WindowFontName);
  render::DrawBoard(canvas, puzzle, palette);
  render::DrawCellText(canvas, palette, puzzle.GapColumn, puzzle.GapRow, 60, "*");
  PictureClock clock;
  rtl::SetLocalClock(clock);
  render::DrawCompletionOverlay(canvas, PictureHeight, PictureHeight, palette, StartTime, EndTime);
  // The picture clock is a local object, so the system clock goes back in before the function
  // returns.
  rtl::SetLocalClock(rtl::SystemClock());
  return Save(bitmap, directory + "/completion.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quadrillo-pictures <outdir>\n");
    return 2;
  }
  const std::string directory = argv[1];
  bool written = true;
  for (int32_t themeIndex = 0; themeIndex < 4; ++themeIndex) {
    // The writer is called before the earlier result is tested, so one failed picture does not
    // stop the later ones.
    written = WriteTitle(directory, themeIndex) && written;
  }
  written = WriteBoardInPlay(directory) && written;
  written = WriteCompletion(directory) && written;
  return written ? 0 : 1;
}
