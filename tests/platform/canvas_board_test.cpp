// The board's frame and tiles drawn with the canvas calls they are made of, checked pixel by pixel.
#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace graphics {
namespace {

constexpr TColor kLight = RGB(230, 200, 160);
constexpr TColor kFace = RGB(160, 110, 70);
constexpr TColor kDark = RGB(90, 50, 20);

void UseColour(TCanvas& canvas, TColor color) {
  canvas.Pen.SetColor(color);
  canvas.Brush.SetColor(color);
}

// The frame's call sequence: light box, face inner box, two corner cuts, dark fill.
void DrawFrame(TCanvas& canvas) {
  canvas.Pen.SetWidth(1);
  UseColour(canvas, kLight);
  canvas.Rectangle(0, 0, 520, 420);
  UseColour(canvas, kFace);
  canvas.Rectangle(11, 11, 510, 410);
  canvas.MoveTo(0, 420);
  canvas.LineTo(11, 409);
  canvas.MoveTo(520, 0);
  canvas.LineTo(509, 11);
  UseColour(canvas, kDark);
  canvas.FloodFill(515, 415, kLight, TFillStyle::fsSurface);
}

// One tile's call sequence: light box, dark diagonal, dark fill of the lower right, face square.
void DrawTile(TCanvas& canvas, int column, int row) {
  const int x1 = 100 * column - 85;
  const int y1 = 100 * row - 85;
  const int x2 = x1 + 90;
  const int y2 = y1 + 90;
  canvas.Pen.SetWidth(1);
  UseColour(canvas, kLight);
  canvas.Rectangle(x1, y1, x2, y2);
  UseColour(canvas, kDark);
  canvas.MoveTo(x1, y2);
  canvas.LineTo(x2, y1);
  canvas.FloodFill(x2 - 1, y2 - 1, kLight, TFillStyle::fsSurface);
  UseColour(canvas, kFace);
  canvas.Rectangle(x1 + 13, y1 + 13, x2 - 13, y2 - 13);
}

TColor ExpectedFrame(int x, int y) {
  if (x >= 11 && x <= 509 && y >= 11 && y <= 409) return kFace;
  if ((x + y == 420 && x >= 1 && x <= 10) || (x + y == 520 && x >= 510)) return kFace;
  if ((x >= 510 && x + y > 520) || (y >= 410 && x + y > 420)) return kDark;
  return kLight;
}

// Whether (x, y) lies on one of the twenty tiles, and on which.
bool InTile(int x, int y, int& column, int& row) {
  column = (x + 85) / 100;
  row = (y + 85) / 100;
  return x >= 15 && y >= 15 && column <= 5 && row <= 4 && x <= 100 * column + 4 &&
         y <= 100 * row + 4;
}

TColor ExpectedTile(int x, int y, int column, int row) {
  const bool inner = x >= 100 * column - 72 && x <= 100 * column - 9 && y >= 100 * row - 72 &&
                     y <= 100 * row - 9;
  if (inner) return kFace;
  return x + y < 100 * (column + row) - 80 ? kLight : kDark;
}

class BoardPictureTest : public ::testing::Test {
 protected:
  BoardPictureTest() : bitmap_(520, 420), canvas_(bitmap_.Canvas()) {
    // Whatever the last screen left: a wide pen and a clear brush.
    canvas_.Pen.SetWidth(4);
    canvas_.Brush.SetStyle(TBrushStyle::bsClear);
  }
  TBitmap bitmap_;
  TCanvas& canvas_;
};

TEST_F(BoardPictureTest, FrameBandsCutsAndCornersAreExact) {
  DrawFrame(canvas_);
  for (int y = 0; y < 420; ++y)
    for (int x = 0; x < 520; ++x)
      ASSERT_EQ(bitmap_.Pixel(x, y), ExpectedFrame(x, y)) << "at (" << x << ", " << y << ")";
  // Bands 11 wide on the left and top, 10 on the right and bottom.
  EXPECT_EQ(bitmap_.Pixel(10, 200), kLight);
  EXPECT_EQ(bitmap_.Pixel(11, 200), kFace);
  EXPECT_EQ(bitmap_.Pixel(200, 10), kLight);
  EXPECT_EQ(bitmap_.Pixel(200, 11), kFace);
  EXPECT_EQ(bitmap_.Pixel(509, 200), kFace);
  EXPECT_EQ(bitmap_.Pixel(510, 200), kDark);
  EXPECT_EQ(bitmap_.Pixel(200, 409), kFace);
  EXPECT_EQ(bitmap_.Pixel(200, 410), kDark);
  EXPECT_EQ(bitmap_.Pixel(0, 419), kLight);
  EXPECT_EQ(bitmap_.Pixel(519, 0), kLight);
  EXPECT_EQ(bitmap_.Pixel(11, 410), kDark);
  EXPECT_EQ(bitmap_.Pixel(510, 11), kDark);
}

TEST_F(BoardPictureTest, FrameAndTwentyTilesLeaveOneDarkPixelUnderEachTile) {
  DrawFrame(canvas_);
  for (int column = 1; column <= 5; ++column)
    for (int row = 1; row <= 4; ++row) DrawTile(canvas_, column, row);
  int strayDark = 0;
  for (int y = 0; y < 420; ++y) {
    for (int x = 0; x < 520; ++x) {
      int column = 0;
      int row = 0;
      TColor expected = ExpectedFrame(x, y);
      if (InTile(x, y, column, row)) {
        expected = ExpectedTile(x, y, column, row);
      } else if ((x + 85) % 100 == 0 && (y - 5) % 100 == 0 && x >= 15 && x <= 415 && y >= 105 &&
                 y <= 405) {
        expected = kDark;  // the diagonal's start, just below the tile's lower-left pixel
        ++strayDark;
      }
      ASSERT_EQ(bitmap_.Pixel(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(strayDark, 20);
}

TEST_F(BoardPictureTest, TileBevelSplitsAlongItsDiagonal) {
  DrawFrame(canvas_);
  DrawTile(canvas_, 2, 3);  // x 115 to 204, y 215 to 304; x + y = 420 splits it
  EXPECT_EQ(bitmap_.Pixel(115, 304), kLight);
  EXPECT_EQ(bitmap_.Pixel(116, 304), kDark);
  EXPECT_EQ(bitmap_.Pixel(204, 215), kLight);
  EXPECT_EQ(bitmap_.Pixel(204, 216), kDark);
  EXPECT_EQ(bitmap_.Pixel(204, 304), kDark);
  EXPECT_EQ(bitmap_.Pixel(115, 215), kLight);
  EXPECT_EQ(bitmap_.Pixel(115, 305), kDark);
  EXPECT_EQ(bitmap_.Pixel(116, 305), kFace);
  EXPECT_EQ(bitmap_.Pixel(205, 214), kFace);
  EXPECT_EQ(bitmap_.Pixel(128, 228), kFace);
  EXPECT_EQ(bitmap_.Pixel(191, 291), kFace);
  EXPECT_EQ(bitmap_.Pixel(127, 228), kLight);
  EXPECT_EQ(bitmap_.Pixel(192, 291), kDark);
}

}  // namespace
}  // namespace graphics
