// Rectangles and rounded rectangles: covered pixels, outline and fill, wide pens, clipping.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/canvas_test_support.h"

namespace graphics {
namespace {

// Draws rectangles and rounded rectangles in one colour for the outline and another for the
// interior, then checks single pixels or counts them by colour. A box covers its left and top
// edges but not its right and bottom ones, so the last covered column is X2 - 1, and the expected
// numbers below follow from that. The parameterised tests run one check over many boxes or pens.
// The tests on the large bitmap build their own canvas instead of using the fixture.
constexpr TColor kPaper = RGB(250, 240, 230);
constexpr TColor kInk = RGB(10, 20, 30);
constexpr TColor kFill = RGB(40, 150, 90);

class RectangleTest : public ::testing::Test {
 protected:
  RectangleTest() : bitmap_(20, 16), canvas_(bitmap_.Canvas()) {
    test::PaintAll(bitmap_, kPaper);
    canvas_.Pen.SetColor(kInk);
    canvas_.Brush.SetColor(kFill);
  }

  int Count(TColor color) const { return test::CountPixels(bitmap_, color); }

  TBitmap bitmap_;
  TCanvas& canvas_;
};

// The first four numbers are the call's arguments, in any corner order; the last four are the
// covered pixels. {2, 3, 9, 8} covers columns 2 to 8 and rows 3 to 7, and so does {9, 8, 2, 3}.
struct Box {
  int X1, Y1, X2, Y2;
  // The pixels expected, inclusive, after the right and bottom edges are left out.
  int Left, Top, Right, Bottom;
};

class RectangleCoverage : public RectangleTest, public ::testing::WithParamInterface<Box> {};

TEST_P(RectangleCoverage, OutlinesInPenFillsInBrushAndLeavesOutTheRightAndBottomEdges) {
  const Box box = GetParam();
  canvas_.Rectangle(box.X1, box.Y1, box.X2, box.Y2);
  for (int y = 0; y < bitmap_.Height(); ++y) {
    for (int x = 0; x < bitmap_.Width(); ++x) {
      const bool inside = x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom;
      // Means something only for pixels inside the box, so the expected colour tests inside first.
      // In the box with rows 4 and 5 only, every covered pixel is on an edge and none is filled.
      const bool edge = x == box.Left || x == box.Right || y == box.Top || y == box.Bottom;
      const TColor expected = !inside ? kPaper : edge ? kInk : kFill;
      ASSERT_EQ(bitmap_.Pixel(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, RectangleCoverage,
                         ::testing::Values(Box{2, 3, 9, 8, 2, 3, 8, 7},
                                           Box{9, 8, 2, 3, 2, 3, 8, 7},    // corners swapped
                                           Box{2, 8, 9, 3, 2, 3, 8, 7},    // one axis swapped
                                           Box{0, 0, 20, 16, 0, 0, 19, 15},
                                           Box{4, 4, 5, 5, 4, 4, 4, 4},    // a single pixel
                                           Box{4, 4, 7, 6, 4, 4, 6, 5}));  // no interior row

TEST_F(RectangleTest, ClearBrushLeavesTheInteriorAndDrawsTheOutline) {
  canvas_.Brush.SetStyle(TBrushStyle::bsClear);
  canvas_.Rectangle(2, 2, 10, 9);
  EXPECT_EQ(bitmap_.Pixel(2, 2), kInk);
  EXPECT_EQ(bitmap_.Pixel(9, 8), kInk);
  EXPECT_EQ(bitmap_.Pixel(10, 8), kPaper);
  EXPECT_EQ(bitmap_.Pixel(9, 9), kPaper);
  // The box covers columns 2 to 9 and rows 2 to 8: two rows of 8, and two sides of 7 - 2 = 5
  // between them.
  EXPECT_EQ(Count(kInk), 2 * 8 + 2 * 5);
  EXPECT_EQ(Count(kFill), 0);
}

TEST_F(RectangleTest, BrushRulesDecideWhetherTheInteriorIsPainted) {
  // Choosing bsClear resets the colour to white, and setting a colour makes the brush solid again.
  // Code that wants a clear brush therefore has to set the style after the colour.
  canvas_.Brush.SetStyle(TBrushStyle::bsClear);
  EXPECT_EQ(canvas_.Brush.Color(), clWhite);
  canvas_.Brush.SetColor(kFill);
  EXPECT_EQ(canvas_.Brush.Style(), TBrushStyle::bsSolid);
  canvas_.Rectangle(2, 2, 10, 9);
  EXPECT_EQ(bitmap_.Pixel(5, 5), kFill);
}

TEST_F(RectangleTest, PenAndBrushOfOneColourPaintTheWholeBox) {
  canvas_.Pen.SetColor(kFill);
  canvas_.Rectangle(3, 4, 11, 12);
  // Columns 3 to 10 and rows 4 to 11.
  EXPECT_EQ(Count(kFill), 8 * 8);
  EXPECT_EQ(bitmap_.Pixel(10, 11), kFill);
  EXPECT_EQ(bitmap_.Pixel(11, 11), kPaper);
  EXPECT_EQ(bitmap_.Pixel(10, 12), kPaper);
}

TEST_F(RectangleTest, EmptyAndFarAwayRectanglesPaintNothing) {
  struct Corners {
    int X1, Y1, X2, Y2;
  };
  // Two boxes have no width or height, one lies far off, and {-50, -50, 0, 0} ends at column and
  // row -1, just short of the bitmap. The last two are empty at the limits of int; the final one
  // has zero height but a width that an int cannot hold.
  const std::vector<Corners> boxes = {{5, 5, 5, 10},          {5, 5, 10, 5},
                                  {100, 100, 200, 200},   {-50, -50, 0, 0},
                                  {INT_MIN, 0, INT_MIN, 5}, {INT_MAX, INT_MAX, INT_MIN + 1, INT_MAX}};
  for (const Corners& box : boxes) canvas_.Rectangle(box.X1, box.Y1, box.X2, box.Y2);
  EXPECT_EQ(Count(kPaper), 20 * 16);
}

TEST_F(RectangleTest, ClipsAtTheBitmapEdges) {
  canvas_.Rectangle(-5, -5, 8, 6);
  EXPECT_EQ(bitmap_.Pixel(0, 0), kFill);
  EXPECT_EQ(bitmap_.Pixel(7, 0), kInk);
  EXPECT_EQ(bitmap_.Pixel(0, 5), kInk);
  EXPECT_EQ(bitmap_.Pixel(8, 0), kPaper);
  // Only the right side (column 7) and the bottom (row 5) are on the bitmap: 8 pixels in the row,
  // and 5 more in the column above their shared corner.
  EXPECT_EQ(Count(kInk), 8 + 5);

  // The whole outline falls outside, so the interior covers every pixel and replaces the ink of
  // the first box.
  canvas_.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(Count(kFill), 20 * 16);
}

TEST_F(RectangleTest, WidePenIsCentredOnTheOutlineWithRoundCorners) {
  canvas_.Pen.SetWidth(4);
  canvas_.Brush.SetStyle(TBrushStyle::bsClear);
  canvas_.Rectangle(5, 5, 15, 13);  // thin outline: x 5 and 14, y 5 and 12
  std::vector<int> row9;
  std::vector<int> column10;
  for (int x = 0; x < 20; ++x) row9.push_back(bitmap_.Pixel(x, 9) == kInk);
  for (int y = 0; y < 16; ++y) column10.push_back(bitmap_.Pixel(10, y) == kInk);
  // A pen of 4 reaches two pixels before the thin outline and one after it: columns 3 to 6 around
  // 5, and 12 to 15 around 14.
  EXPECT_EQ(row9, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(column10, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0}));
  // The outermost corner pixel stays bare while both its neighbours are inked, which a square pen
  // corner would not give.
  EXPECT_EQ(bitmap_.Pixel(3, 3), kPaper);
  EXPECT_EQ(bitmap_.Pixel(4, 3), kInk);
  EXPECT_EQ(bitmap_.Pixel(3, 4), kInk);
}

TEST_F(RectangleTest, AnAbsurdPenWidthCoversTheBitmapWithoutTrouble) {
  // Adding even half of this width to a coordinate and its far side must not wrap; the ink then
  // hides the interior as well.
  canvas_.Pen.SetWidth(INT_MAX);
  canvas_.Rectangle(5, 5, 15, 13);
  EXPECT_EQ(Count(kInk), 20 * 16);
}

TEST_F(RectangleTest, RoundRectRoundsItsCornersAndFillsInside) {
  canvas_.RoundRect(0, 0, 20, 16, 8, 8);
  EXPECT_EQ(bitmap_.Pixel(0, 0), kPaper);
  EXPECT_EQ(bitmap_.Pixel(19, 15), kPaper);
  EXPECT_EQ(bitmap_.Pixel(0, 8), kInk);
  EXPECT_EQ(bitmap_.Pixel(19, 8), kInk);
  EXPECT_EQ(bitmap_.Pixel(10, 0), kInk);
  EXPECT_EQ(bitmap_.Pixel(10, 15), kInk);
  EXPECT_EQ(bitmap_.Pixel(10, 8), kFill);
  // An 8-pixel corner ellipse has a radius of 4, so the arc crosses the corner's diagonal about 4
  // - 2.8 = 1.2 pixels in, at (1, 1).
  EXPECT_EQ(bitmap_.Pixel(1, 1), kInk);
}

// A fill from the middle that stays inside shows that the outline has no 4-connected gap.
struct RoundedOutline {
  int PenWidth;
  // Used for both width and height of the corner ellipse. The case of 480 equals the box's width
  // and exceeds its height of 380, so the corners use up the sides.
  int EllipseSize;
};

class RoundRectOutline : public ::testing::TestWithParam<RoundedOutline> {};

TEST_P(RoundRectOutline, HasNoGapAFillCouldLeakThrough) {
  const RoundedOutline outline = GetParam();
  TBitmap bitmap(520, 420);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.SetColor(kPaper);
  canvas.Brush.SetColor(kPaper);
  // Pen and brush are both paper here, so this paints the whole bitmap, its last row and column
  // included.
  canvas.Rectangle(0, 0, 520, 420);
  canvas.Pen.SetColor(kInk);
  canvas.Pen.SetWidth(outline.PenWidth);
  canvas.RoundRect(20, 20, 500, 400, outline.EllipseSize, outline.EllipseSize);
  // Changed only after RoundRect, which has filled the inside with paper; otherwise the seed would
  // not have the colour that FloodFill looks for.
  canvas.Brush.SetColor(kFill);
  canvas.FloodFill(260, 210, kPaper, TFillStyle::fsSurface);
  // Shows that the fill took place. Without this, untouched corners would prove nothing.
  EXPECT_EQ(bitmap.Pixel(260, 210), kFill);
  // The paper around the outline is one connected region, so a leak anywhere would reach these
  // corners.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {519, 0}, {0, 419}, {519, 419}}) {
    EXPECT_EQ(bitmap.Pixel(x, y), kPaper) << "at (" << x << ", " << y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(PensAndCorners, RoundRectOutline,
                         ::testing::Values(RoundedOutline{1, 40}, RoundedOutline{4, 40},
                                           RoundedOutline{1, 7}, RoundedOutline{4, 480}));

TEST(RoundRectWidePen, CoversFourPixelsAcrossEachStraightEdge) {
  TBitmap bitmap(520, 420);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.SetColor(kInk);
  canvas.Pen.SetWidth(4);
  canvas.Brush.SetColor(kFill);
  canvas.RoundRect(20, 20, 500, 400, 40, 40);  // thin outline: x 20 and 499, y 20 and 399
  // This bitmap is not painted beforehand, so pixels beside the outline are only required not to
  // be ink.
  for (int x : {17, 22, 496, 501}) EXPECT_NE(bitmap.Pixel(x, 210), kInk) << x;
  for (int x : {18, 19, 20, 21, 497, 498, 499, 500}) EXPECT_EQ(bitmap.Pixel(x, 210), kInk) << x;
  for (int y : {18, 21, 397, 400}) EXPECT_EQ(bitmap.Pixel(260, y), kInk) << y;
  for (int y : {17, 22, 396, 401}) EXPECT_NE(bitmap.Pixel(260, y), kInk) << y;
  EXPECT_EQ(bitmap.Pixel(260, 210), kFill);
}

}  // namespace
}  // namespace graphics
