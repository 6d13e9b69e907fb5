// Surface flood fill: 4-connected regions of one exact colour, stopped by thin diagonals.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/canvas_test_support.h"

namespace graphics {
namespace {

// Draws ink walls on a small paper-coloured bitmap, flood fills it in surface style and reads the
// pixels back. The fixture prepares paper, pen and brush, so a test draws its walls, fills from a
// seed and compares. The last test does without the fixture and holds the fill against a
// breadth-first search on pseudo-random walls. The three colours must differ, because wall, filled
// and untouched pixels are told apart by exact value.
constexpr TColor kPaper = RGB(250, 240, 230);
constexpr TColor kInk = RGB(10, 20, 30);
constexpr TColor kFill = RGB(40, 150, 90);

class FloodFillTest : public ::testing::Test {
 protected:
  FloodFillTest() : bitmap_(12, 12), canvas_(bitmap_.Canvas()) {
    test::PaintAll(bitmap_, kPaper);
    canvas_.Pen.SetColor(kInk);
    canvas_.Brush.SetColor(kFill);
  }

  std::vector<TColor> Snapshot() const { return test::Snapshot(bitmap_); }

  // Must stay declared before canvas_, which is bound to this bitmap's canvas while members are
  // initialised in declaration order.
  TBitmap bitmap_;
  TCanvas& canvas_;
};

TEST_F(FloodFillTest, OnePixelDiagonalStopsTheFill) {
  canvas_.MoveTo(0, 12);
  canvas_.LineTo(12, 0);  // x + y = 12, from (1, 11) to (11, 1)
  canvas_.FloodFill(11, 11, kPaper, TFillStyle::fsSurface);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // Neighbouring ink pixels touch only at their corners: a fill that also stepped diagonally
      // would slip from (6, 7) to (5, 6), between the ink at (5, 7) and (6, 6).
      const TColor expected = x + y == 12 ? kInk : x + y > 12 ? kFill : kPaper;
      ASSERT_EQ(bitmap_.Pixel(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(FloodFillTest, SeedOfAnotherColourOrOutsidePaintsNothing) {
  canvas_.MoveTo(0, 6);
  canvas_.LineTo(12, 6);
  const std::vector<TColor> before = Snapshot();
  canvas_.FloodFill(3, 6, kPaper, TFillStyle::fsSurface);  // the seed is ink
  canvas_.FloodFill(3, 3, kFill, TFillStyle::fsSurface);   // no pixel has that colour
  // One step beyond the left, right, top and bottom edges.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 3}, {12, 3}, {3, -1}, {3, 12}})
    canvas_.FloodFill(x, y, kPaper, TFillStyle::fsSurface);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(FloodFillTest, RepaintingARegionInItsOwnColourChangesNothing) {
  canvas_.Brush.SetColor(kPaper);
  // A fill that recognised visited pixels only by their changed colour would never finish here, so
  // the test also shows that the call returns.
  canvas_.FloodFill(5, 5, kPaper, TFillStyle::fsSurface);
  for (TColor pixel : Snapshot()) EXPECT_EQ(pixel, kPaper);
}

TEST_F(FloodFillTest, WindsThroughAMazeOfSpansUpAndDown) {
  // Walls at odd columns, open alternately at the bottom and the top.
  for (int x = 1; x < 12; x += 2) {
    const bool openAtTop = (x / 2) % 2 == 1;
    // LineTo leaves out its end, so a wall to row 11 inks rows 0 to 10 and opens at the bottom,
    // while one from row 1 to 12 opens at row 0. Column 1 opens below, column 3 above, and so on.
    canvas_.MoveTo(x, openAtTop ? 1 : 0);
    canvas_.LineTo(x, openAtTop ? 12 : 11);
  }
  canvas_.FloodFill(0, 0, kPaper, TFillStyle::fsSurface);
  for (TColor pixel : Snapshot()) EXPECT_NE(pixel, kPaper);
  EXPECT_EQ(bitmap_.Pixel(10, 5), kFill);
  // The gap above the last wall, at the far end of the winding path.
  EXPECT_EQ(bitmap_.Pixel(11, 0), kFill);
}

TEST_F(FloodFillTest, StopsAtAnyOtherColourNotJustThePen) {
  bitmap_.SetPixel(5, 5, RGB(250, 240, 231));  // one step away from the paper
  canvas_.FloodFill(0, 0, kPaper, TFillStyle::fsSurface);
  EXPECT_EQ(bitmap_.Pixel(5, 5), RGB(250, 240, 231));
  EXPECT_EQ(bitmap_.Pixel(5, 6), kFill);
}

// The region a plain breadth-first search finds, to hold the scanline fill against.
std::vector<bool> ReferenceRegion(const TBitmap& bitmap, int seedX, int seedY) {
  const int width = bitmap.Width();
  std::vector<bool> inside(static_cast<size_t>(width * bitmap.Height()), false);
  const TColor target = bitmap.Pixel(seedX, seedY);
  // The vector serves as the queue: an index moves along it and nothing is removed. Pixels are
  // marked when queued, not when visited, so none enters twice.
  std::vector<std::pair<int, int>> queue = {{seedX, seedY}};
  inside[seedY * width + seedX] = true;
  for (size_t next = 0; next < queue.size(); ++next) {
    // Copied, not referenced, because push_back below may move the vector's storage.
    const auto [x, y] = queue[next];
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= width || ny >= bitmap.Height()) continue;
      if (inside[ny * width + nx] || bitmap.Pixel(nx, ny) != target) continue;
      inside[ny * width + nx] = true;
      queue.push_back({nx, ny});
    }
  }
  return inside;
}

TEST(FloodFillScatter, MatchesABreadthFirstSearchOnScatteredWalls) {
  uint32_t state = 12345;
  // A fixed seed makes the walls repeat from run to run. The result is 0 to 99, so density reads
  // as a percentage.
  auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 16) % 100; };
  for (int density : {20, 35, 45, 55}) {
    TBitmap bitmap(37, 23);
    test::PaintAll(bitmap, kPaper);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x)
        if (static_cast<int>(next()) < density) bitmap.SetPixel(x, y, kInk);
    // The seed must be paper, or the fill would have nothing to start from.
    bitmap.SetPixel(18, 11, kPaper);
    // Has to run before the fill, since it reads the region from the unfilled colours.
    const std::vector<bool> region = ReferenceRegion(bitmap, 18, 11);
    bitmap.Canvas().Brush.SetColor(kFill);
    bitmap.Canvas().FloodFill(18, 11, kPaper, TFillStyle::fsSurface);
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 37; ++x) {
        const bool filled = bitmap.Pixel(x, y) == kFill;
        ASSERT_EQ(filled, region[y * 37 + x]) << "density " << density << " at (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
}  // namespace graphics
