// Every drawing operation tells the owner that the bitmap changed; moving the pen does not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace graphics {
namespace {

// Counts the OnChange calls that canvas operations cause, then checks that a bitmap keeps one
// canvas and how it stores its pixels. Each Operation pairs a call sequence with its expected
// count, and the parameterised test runs it on a fresh 16 x 16 bitmap.
struct Operation {
  std::string Name;
  std::function<void(TCanvas&)> Run;
  int Changes;
};

class ChangeNotification : public ::testing::TestWithParam<Operation> {};

TEST_P(ChangeNotification, CountsOnePerDrawingOperation) {
  TBitmap bitmap(16, 16);
  TCanvas& canvas = bitmap.Canvas();
  int changes = 0;
  canvas.OnChange = [&changes] { ++changes; };
  GetParam().Run(canvas);
  EXPECT_EQ(changes, GetParam().Changes);
}

// The count follows the calls, not the pixels: a rectangle of no width still counts 1, and two
// lines count 2. The names become test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, ChangeNotification,
    ::testing::Values(
        Operation{"Rectangle", [](TCanvas& c) { c.Rectangle(1, 1, 5, 5); }, 1},
        Operation{"EmptyRectangle", [](TCanvas& c) { c.Rectangle(1, 1, 1, 5); }, 1},
        Operation{"RoundRect", [](TCanvas& c) { c.RoundRect(1, 1, 9, 9, 4, 4); }, 1},
        Operation{"MoveTo", [](TCanvas& c) { c.MoveTo(3, 3); }, 0},
        Operation{"MoveToLineTo", [](TCanvas& c) { c.MoveTo(3, 3); c.LineTo(8, 8); }, 1},
        Operation{"TwoLines", [](TCanvas& c) { c.LineTo(8, 8); c.LineTo(2, 9); }, 2},
        Operation{"FloodFill",
                  [](TCanvas& c) { c.FloodFill(3, 3, c.Bitmap().Pixel(3, 3), TFillStyle::fsSurface); }, 1},
        Operation{"PenAndBrushSettings",
                  [](TCanvas& c) {
                    c.Pen.SetWidth(3);
                    c.Brush.SetStyle(TBrushStyle::bsClear);
                  },
                  0}),
    [](const ::testing::TestParamInfo<Operation>& info) { return info.param.Name; });

TEST(BitmapCanvas, IsMadeOnceAndKept) {
  TBitmap bitmap(4, 4);
  TCanvas& first = bitmap.Canvas();
  first.Pen.SetWidth(3);
  EXPECT_EQ(&bitmap.Canvas(), &first);
  EXPECT_EQ(bitmap.Canvas().Pen.Width(), 3);
  EXPECT_EQ(&first.Bitmap(), &bitmap);
}

TEST(BitmapPixels, StoreXrgbAndReadBackAsColours) {
  TBitmap bitmap(3, 2);
  bitmap.SetPixel(2, 1, RGB(0x11, 0x22, 0x33));
  // The stored value has red in the highest of its three bytes.
  EXPECT_EQ(bitmap.Row(1)[2], 0x112233u);
  EXPECT_EQ(bitmap.Pixel(2, 1), RGB(0x11, 0x22, 0x33));
  // With a width of 3, x = 3 is one past the end. Writes outside are ignored and reads there give
  // black, so a white result would betray a stray write.
  bitmap.SetPixel(3, 1, clWhite);
  bitmap.SetPixel(-1, 0, clWhite);
  EXPECT_EQ(bitmap.Pixel(3, 1), clBlack);
  EXPECT_EQ(bitmap.Pixel(0, -1), clBlack);

  // A negative width becomes 0, and drawing on a bitmap without pixels must be harmless.
  TBitmap empty(-5, 7);
  EXPECT_EQ(empty.Width(), 0);
  empty.Canvas().Rectangle(0, 0, 10, 10);
  empty.Canvas().FloodFill(0, 0, clBlack, TFillStyle::fsSurface);
  empty.Canvas().LineTo(5, 5);
  EXPECT_EQ(empty.Pixel(0, 0), clBlack);
}

}  // namespace
}  // namespace graphics
