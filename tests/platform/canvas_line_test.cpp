// Lines: Bresenham pixels from the start up to the end, the pen position, wide pens, clipping.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/canvas_test_support.h"

namespace graphics {
namespace {

// Draws lines with MoveTo and LineTo on a paper-coloured bitmap and compares the inked pixels with
// those expected. LineTest provides the bitmap and collects its ink, and the fixtures derived from
// it add parameters or a larger size. Most expectations for thin lines rest on one rule: a line
// paints its start but not its end, which becomes the pen position for the next line. Wide pens
// are checked by the rows they cover and by their distance from the thin line.
constexpr TColor kPaper = RGB(250, 240, 230);
constexpr TColor kInk = RGB(10, 20, 30);

using Points = std::set<std::pair<int, int>>;

class LineTest : public ::testing::Test {
 protected:
  // With 21 pixels a side, (10, 10) is the exact centre, and five steps in any of the eight
  // directions stay inside.
  explicit LineTest(int width = 21, int height = 21)
      : bitmap_(width, height), canvas_(bitmap_.Canvas()) {
    test::PaintAll(bitmap_, kPaper);
    canvas_.Pen.SetColor(kInk);
  }

  // As a set the result does not depend on painting order, and comparing it shows stray pixels as
  // well as absent ones.
  Points Inked() const {
    Points points;
    for (int y = 0; y < bitmap_.Height(); ++y)
      for (int x = 0; x < bitmap_.Width(); ++x)
        if (bitmap_.Pixel(x, y) == kInk) points.insert({x, y});
    return points;
  }

  TBitmap bitmap_;
  TCanvas& canvas_;
};

struct Direction {
  int Dx;
  int Dy;
};

class LineDirections : public LineTest, public ::testing::WithParamInterface<Direction> {};

TEST_P(LineDirections, PaintsTheStartAndEveryPixelBeforeTheEnd) {
  const Direction d = GetParam();
  canvas_.MoveTo(10, 10);
  canvas_.LineTo(10 + 5 * d.Dx, 10 + 5 * d.Dy);
  Points expected;
  for (int k = 0; k < 5; ++k) expected.insert({10 + k * d.Dx, 10 + k * d.Dy});
  EXPECT_EQ(Inked(), expected);
  EXPECT_EQ(bitmap_.Pixel(10 + 5 * d.Dx, 10 + 5 * d.Dy), kPaper);
}

INSTANTIATE_TEST_SUITE_P(EightWays, LineDirections,
                         ::testing::Values(Direction{1, 0}, Direction{1, 1}, Direction{0, 1},
                                           Direction{-1, 1}, Direction{-1, 0}, Direction{-1, -1},
                                           Direction{0, -1}, Direction{1, -1}));

TEST_F(LineTest, ShallowLineTakesOnePixelPerColumnAndEndsBeforeItsEnd) {
  canvas_.MoveTo(2, 3);
  canvas_.LineTo(14, 7);
  const Points inked = Inked();
  // Columns 2 to 13; column 14 belongs to the end, which is not painted.
  ASSERT_EQ(inked.size(), 12u);
  EXPECT_TRUE(inked.count({2, 3}));
  EXPECT_FALSE(inked.count({14, 7}));
  std::set<int> columns;
  for (const auto& [x, y] : inked) {
    columns.insert(x);
    // Every pixel lies within half a pixel of the ideal line.
    EXPECT_LE(std::abs(3 * (y - 3) - (x - 2)), 1) << x << ", " << y;
  }
  EXPECT_EQ(columns.size(), 12u);
}

TEST_F(LineTest, TheEndOfOneLineIsTheStartOfTheNext) {
  canvas_.MoveTo(2, 2);
  canvas_.LineTo(6, 2);
  canvas_.LineTo(6, 6);
  // (6, 2) is left out by the first line and painted as the start of the second, so the corner has
  // no hole.
  EXPECT_EQ(Inked(), (Points{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {6, 3}, {6, 4}, {6, 5}}));
}

TEST_F(LineTest, ZeroLengthLinePaintsNothing) {
  canvas_.MoveTo(5, 5);
  canvas_.LineTo(5, 5);
  EXPECT_TRUE(Inked().empty());
}

TEST_F(LineTest, FarAwayEndsAreClippedWithoutOverflow) {
  // The distance between these ends is 2^32 - 1, more than an int can hold.
  canvas_.MoveTo(INT_MIN, 5);
  canvas_.LineTo(INT_MAX, 5);
  canvas_.MoveTo(-1000000000, -1000000000);
  canvas_.LineTo(1000000000, 1000000000);
  canvas_.MoveTo(INT_MAX, INT_MIN);
  canvas_.LineTo(INT_MIN, INT_MAX);
  canvas_.MoveTo(-100, 300);
  // The largest x + y on this bitmap is 20 + 20 = 40, far short of 200.
  canvas_.LineTo(300, -100);
  Points expected;
  for (int i = 0; i < 21; ++i) {
    expected.insert({i, 5});
    expected.insert({i, i});
  }
  Points inked = Inked();
  // This loop finds absent pixels and the one below finds stray ones; together they amount to
  // equality, but name the pixel at fault.
  for (const auto& point : expected) EXPECT_TRUE(inked.count(point)) << point.first << ", " << point.second;
  // Both falling diagonals (x + y = -1 and x + y = 200) miss the bitmap.
  for (const auto& [x, y] : inked) EXPECT_TRUE(y == 5 || x == y) << x << ", " << y;
}

class FrameLineTest : public LineTest {
 protected:
  FrameLineTest() : LineTest(520, 420) {}
};

TEST_F(FrameLineTest, CornerCutsStartOutsideAndStopBesideTheInnerCorner) {
  canvas_.MoveTo(0, 420);
  canvas_.LineTo(11, 409);
  canvas_.MoveTo(520, 0);
  canvas_.LineTo(509, 11);
  Points expected;
  // The start (0, 420) lies one row below the bitmap and the end (11, 409) is left out, so the ink
  // runs from (1, 419) to (10, 410). The second cut likewise runs from (519, 1) to (510, 10).
  for (int k = 1; k <= 10; ++k) {
    expected.insert({k, 420 - k});
    expected.insert({520 - k, k});
  }
  EXPECT_EQ(Inked(), expected);
}

// The rows, inclusive, that a line along row 10 covers. The first is 10 - Width / 2, so an even
// width puts its extra row above: width 4 covers 8 to 11, two rows above and one below.
struct WidePen {
  int Width;
  int FirstRow;
  int LastRow;
};

class WideLines : public LineTest, public ::testing::WithParamInterface<WidePen> {};

TEST_P(WideLines, HorizontalLineCoversPenWidthRowsAroundIt) {
  const WidePen pen = GetParam();
  canvas_.Pen.SetWidth(pen.Width);
  canvas_.MoveTo(4, 10);
  canvas_.LineTo(16, 10);
  for (int y = 0; y < 21; ++y) {
    const bool covered = y >= pen.FirstRow && y <= pen.LastRow;
    // Column 10 is well inside the line, away from its round ends.
    EXPECT_EQ(bitmap_.Pixel(10, y) == kInk, covered) << "row " << y;
  }
  // Round ends: the tip reaches past the first pixel on the middle rows only.
  EXPECT_EQ(bitmap_.Pixel(4 - pen.Width / 2, 10), kInk);
  // For width 4 the tip is at column 4 - 2 = 2, and column 1 stays paper.
  EXPECT_EQ(bitmap_.Pixel(4 - pen.Width / 2 - 1, 10), kPaper);
}

INSTANTIATE_TEST_SUITE_P(Widths, WideLines,
                         ::testing::Values(WidePen{2, 9, 10}, WidePen{3, 9, 11}, WidePen{4, 8, 11},
                                           WidePen{5, 8, 12}));

TEST_F(LineTest, WideDiagonalIsCentredOnTheThinOne) {
  canvas_.Pen.SetWidth(4);
  canvas_.MoveTo(3, 3);
  canvas_.LineTo(17, 17);
  for (int k = 3; k < 17; ++k) EXPECT_EQ(bitmap_.Pixel(k, k), kInk) << k;
  // Two pixels off along an axis is 2 / √2 = 1.4 from the diagonal, within the half width of 2;
  // four pixels off is 2.8, outside it.
  EXPECT_EQ(bitmap_.Pixel(10, 8), kInk);
  EXPECT_EQ(bitmap_.Pixel(8, 10), kInk);
  EXPECT_EQ(bitmap_.Pixel(10, 6), kPaper);
  EXPECT_EQ(bitmap_.Pixel(6, 10), kPaper);
}

}  // namespace
}  // namespace graphics
