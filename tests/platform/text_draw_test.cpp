// Real faces drawn through the canvas: the glyphs land inside their cells, turned lines where they
// run.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace graphics {
namespace {

constexpr TColor kPaper = clWhite;
constexpr TColor kInk = RGB(0x7B, 0x5E, 0x3E);

struct Box {
  int Left = INT32_MAX;
  int Top = INT32_MAX;
  int Right = INT32_MIN;
  int Bottom = INT32_MIN;
  int Painted = 0;
};

class DrawText : public testing::Test {
 protected:
  DrawText() : bitmap_(520, 420), canvas_(bitmap_.Canvas()) {
    canvas_.Pen.SetColor(kPaper);
    canvas_.Brush.SetColor(kPaper);
    canvas_.Rectangle(0, 0, 520, 420);
    canvas_.Brush.SetStyle(TBrushStyle::bsClear);
    canvas_.Font.SetName("ＭＳ Ｐゴシック");
    canvas_.Font.SetColor(kInk);
  }

  // The box around every pixel the text changed.
  Box PaintedBox() const {
    Box box;
    for (int y = 0; y < bitmap_.Height(); ++y) {
      for (int x = 0; x < bitmap_.Width(); ++x) {
        if (bitmap_.Pixel(x, y) == kPaper) continue;
        box = Box{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x),
                  std::max(box.Bottom, y), box.Painted + 1};
      }
    }
    return box;
  }

  // What SetFontAngle does, without the game's render library.
  void Turn(int32_t escapement) {
    text::LogFont description = text::GetObject(canvas_.Font.Handle());
    description.Escapement = escapement;
    canvas_.Font.SetHandle(text::CreateFontIndirect(description));
  }

  TBitmap bitmap_;
  TCanvas& canvas_;
};

TEST_F(DrawText, ANumberAtHeight55StaysInsideItsCells) {
  canvas_.Font.SetHeight(55);
  const int width = canvas_.TextWidth("15");
  EXPECT_EQ(canvas_.TextHeight("15"), 55);
  canvas_.TextOut(130, 140, "15");
  const Box box = PaintedBox();
  ASSERT_GT(box.Painted, 100);
  EXPECT_GE(box.Left, 130 - 1);
  EXPECT_LE(box.Right, 130 + width);
  EXPECT_GE(box.Top, 140);
  EXPECT_LE(box.Bottom, 140 + 45);  // digits stand on the baseline, ascent 45 below the top
  EXPECT_EQ(bitmap_.Pixel(130 + width / 4, 140 + 30), kInk) << "the stroke of the 1 is solid ink";
}

TEST_F(DrawText, TheBandWordsRunUpAndToTheRightFromTheirOrigin) {
  canvas_.Font.SetHeight(28);
  const int width = canvas_.TextWidth("期間限定");
  Turn(450);
  canvas_.TextOut(10, 90, "期間限定");
  const Box box = PaintedBox();
  ASSERT_GT(box.Painted, 100);
  // The line runs along (cos 45, -sin 45) from (10, 90); the cells hang below it.
  const int reach = static_cast<int>(width * 0.7071);
  EXPECT_NEAR(box.Right, 10 + reach + 28 * 0.7071, 6);
  EXPECT_NEAR(box.Top, 90 - reach, 6);
  EXPECT_GE(box.Left, 10);
  EXPECT_LE(box.Bottom, 90 + 28);
}

TEST_F(DrawText, TheCongratulationRunsDownAndToTheLeft) {
  canvas_.Font.SetName("@ＭＳ Ｐゴシック");
  canvas_.Font.SetHeight(70);
  Turn(-1100);
  canvas_.TextOut(336, 105, "よくでき");
  const Box box = PaintedBox();
  ASSERT_GT(box.Painted, 100);
  EXPECT_LT(box.Left, 336 - 70);
  EXPECT_GT(box.Bottom, 105 + 200);
  EXPECT_LE(box.Right, 336 + 10);
  EXPECT_GE(box.Top, 105 - 30);
}

}  // namespace
}  // namespace graphics
