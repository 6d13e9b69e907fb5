// Shared pieces of the render tests: scripted clock and random source, a picture to draw on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/board.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/random.h"
#include "render/theme.h"

namespace render_test {

inline constexpr int PictureWidth = 520;
inline constexpr int PictureHeight = 420;
// The window's font, which the start-up sequence copies onto the canvas.
inline constexpr const char* WindowFontName = "ＭＳ Ｐゴシック";

// A clock with a fixed date text and month, and a 24-hour long time format without a leading zero.
class ScriptedClock : public rtl::LocalClock {
 public:
  std::string DateText = "2008/01/17";
  int MonthNumber = 1;
  double Now = 0.5;
  std::vector<double> FormattedFractions;

  double TimeOfDay() override { return Now; }
  std::string ShortDateText() override { return DateText; }
  int Month() override { return MonthNumber; }
  std::string LongTimeText(double dayFraction) override {
    FormattedFractions.push_back(dayFraction);
    const long long seconds = std::llround(dayFraction * 86'400'000) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
  }
};

// Gives the same scripted draw for every bound and remembers what it was asked.
class ScriptedRandom : public rtl::RandomSource {
 public:
  int32_t Draw = 0;
  int RandomizeCalls = 0;
  std::vector<int32_t> Bounds;

  void Randomize() override { ++RandomizeCalls; }
  int32_t Below(int32_t bound) override {
    Bounds.push_back(bound);
    return Draw;
  }
};

// Puts the scripted sources in place for one test and the system's back afterwards.
class ScriptedSources {
 public:
  ScriptedSources() {
    rtl::SetLocalClock(Clock);
    rtl::SetRandomSource(Random);
  }
  ~ScriptedSources() {
    rtl::SetLocalClock(rtl::SystemClock());
    rtl::SetRandomSource(rtl::SystemRandom());
  }
  ScriptedSources(const ScriptedSources&) = delete;
  ScriptedSources& operator=(const ScriptedSources&) = delete;

  ScriptedClock Clock;
  ScriptedRandom Random;
};

// Which face the canvas holds before a screen is drawn on it.
enum class StartFont { Window, Fresh };

// The 520 by 420 bitmap of the window, its canvas set up with the window's font as at start-up,
// or left as a new bitmap's canvas comes, as the title screen finds it.
struct Picture {
  explicit Picture(StartFont font = StartFont::Window)
      : Bitmap(PictureWidth, PictureHeight), Canvas(Bitmap.Canvas()) {
    if (font == StartFont::Window) Canvas.Font.SetName(WindowFontName);
  }
  graphics::TColor At(int x, int y) const { return Bitmap.Pixel(x, y); }

  graphics::TBitmap Bitmap;
  graphics::TCanvas& Canvas;
};

// A theme with its palette loaded, as ChooseTheme leaves it.
inline render::Theme LoadedTheme(int32_t index) {
  render::Theme theme;
  theme.ThemeIndex = index;
  render::SelectThemeColors(theme, index);
  return theme;
}

// Cell (c, r) holds 4 (r - 1) + c: the solved board in reading order, 16 the gap at (4, 4).
inline core::Puzzle ReadingOrderPuzzle() {
  core::Puzzle puzzle;
  for (int column = 1; column <= core::BoardSize; ++column) {
    for (int row = 1; row <= core::BoardSize; ++row) {
      puzzle.Board[column][row] = 4 * (row - 1) + column;
    }
  }
  puzzle.GapColumn = 4;
  puzzle.GapRow = 4;
  return puzzle;
}

// A board in play, given in reading order, with the gap at (2, 3).
inline core::Puzzle ScrambledPuzzle() {
  constexpr int32_t readingOrder[16] = {12, 1, 5, 9, 3, 15, 7, 2, 14, 16, 11, 4, 10, 6, 13, 8};
  core::Puzzle puzzle;
  for (int row = 1; row <= core::BoardSize; ++row) {
    for (int column = 1; column <= core::BoardSize; ++column) {
      puzzle.Board[column][row] = readingOrder[4 * (row - 1) + column - 1];
    }
  }
  puzzle.GapColumn = 2;
  puzzle.GapRow = 3;
  return puzzle;
}

struct PixelBox {
  int Left = 0;
  int Top = 0;
  int Right = -1;
  int Bottom = -1;
  bool Empty() const { return Right < Left; }
  bool operator==(const PixelBox&) const = default;
};

// The smallest box around the pixels of exactly this colour inside the region (inclusive).
inline PixelBox BoxOfColour(const graphics::TBitmap& bitmap, graphics::TColor colour,
                            PixelBox region) {
  PixelBox box{region.Right + 1, region.Bottom + 1, region.Left - 1, region.Top - 1};
  for (int y = region.Top; y <= region.Bottom; ++y) {
    for (int x = region.Left; x <= region.Right; ++x) {
      if (bitmap.Pixel(x, y) != colour) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x);
      box.Bottom = std::max(box.Bottom, y);
    }
  }
  return box;
}

// Every pixel alike; else how many differ and the box around them.
inline testing::AssertionResult SamePicture(const Picture& actual, const Picture& expected) {
  int count = 0;
  PixelBox box{PictureWidth, PictureHeight, -1, -1};
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      if (actual.At(x, y) == expected.At(x, y)) continue;
      ++count;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x),
             std::max(box.Bottom, y)};
    }
  }
  if (count == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << count << " pixels differ, within x " << box.Left << " to "
                                     << box.Right << " and y " << box.Top << " to " << box.Bottom;
}

}  // namespace render_test
