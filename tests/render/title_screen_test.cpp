// The title screen: backdrop, rounded frame, the embossed labels, the matcha band, state left
// behind.
#include "render/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/realized_font.h"
#include "render_test_support.h"

namespace {

using graphics::TColor;
using render::BrownDeep;
using render::BrownLight;
using render::BrownMedium;
using render::Theme;
using render_test::LoadedTheme;
using render_test::Picture;
using render_test::PixelBox;

void DrawTitle(Picture& picture, const Theme& theme) {
  render::DrawTitleScreen(picture.Canvas, render_test::PictureWidth, render_test::WindowFontName,
                          theme);
}

// Pixels that differ between two pictures inside a region (inclusive).
int Differences(const Picture& a, const Picture& b, PixelBox region) {
  int count = 0;
  for (int y = region.Top; y <= region.Bottom; ++y) {
    for (int x = region.Left; x <= region.Right; ++x) count += a.At(x, y) != b.At(x, y);
  }
  return count;
}

class TitleScreen : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    theme_ = LoadedTheme(GetParam());
    DrawTitle(picture_, theme_);
  }
  Theme theme_;
  Picture picture_;
};

TEST_P(TitleScreen, BackdropInsideAndOutsideABrownRoundedFrame) {
  const TColor backdrop = theme_.Palette.Backdrop;
  for (const auto& [x, y] : {std::pair{519, 419}, std::pair{0, 419}, std::pair{519, 0},
                             std::pair{21, 21}, std::pair{498, 398}, std::pair{100, 350},
                             std::pair{260, 30}, std::pair{30, 210}, std::pair{490, 210}}) {
    EXPECT_EQ(picture_.At(x, y), backdrop) << "(" << x << ", " << y << ")";
  }
  // The middle of each side of the 4-pixel outline from (20, 20) to (500, 400).
  for (const auto& [x, y] :
       {std::pair{260, 20}, std::pair{20, 210}, std::pair{499, 210}, std::pair{260, 399}}) {
    EXPECT_EQ(picture_.At(x, y), BrownMedium) << "(" << x << ", " << y << ")";
  }
}

// "Start" and "End" against the three copies drawn by hand at the points they must have.
TEST_P(TitleScreen, StartAndEndAreEmbossedAtTheirFixedPoints) {
  Picture expected;
  DrawTitle(expected, theme_);
  expected.Canvas.Brush.SetColor(theme_.Palette.Backdrop);
  expected.Canvas.Pen.SetColor(theme_.Palette.Backdrop);
  expected.Canvas.Pen.SetWidth(1);
  expected.Canvas.Rectangle(425, 30, 494, 76);
  expected.Canvas.Rectangle(428, 348, 494, 389);
  expected.Canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  expected.Canvas.Font.SetSize(20);
  const struct {
    int X;
    int Y;
    TColor Colour;
  } copies[] = {{429, 36, BrownLight}, {431, 38, BrownDeep}, {430, 37, BrownMedium}};
  for (const auto& copy : copies) {
    expected.Canvas.Font.SetColor(copy.Colour);
    expected.Canvas.TextOut(copy.X, copy.Y, "Start");
    expected.Canvas.TextOut(copy.X + 5, copy.Y + 318, "End");
  }
  const PixelBox start{425, 30, 493, 75};
  const PixelBox end{428, 348, 493, 388};
  EXPECT_EQ(Differences(picture_, expected, start), 0);
  EXPECT_EQ(Differences(picture_, expected, end), 0);
  EXPECT_FALSE(render_test::BoxOfColour(picture_.Bitmap, BrownMedium, start).Empty());
  EXPECT_FALSE(render_test::BoxOfColour(picture_.Bitmap, BrownDeep, end).Empty());
}

TEST_P(TitleScreen, OnlyMatchaHasTheCornerBand) {
  // Lines x + y = i for i = 90 to 150, checked at their far ends, away from the band's words.
  for (int i = 90; i <= 150; ++i) {
    TColor expected = 0x000088;
    if (i < 94 || i > 146) expected = BrownMedium;
    if (i == 90 || i == 146) expected = BrownLight;
    if (i == 94 || i == 150) expected = BrownDeep;
    if (GetParam() != 3) expected = theme_.Palette.Backdrop;
    EXPECT_EQ(picture_.At(i - 1, 1), expected) << "line " << i;
    EXPECT_EQ(picture_.At(i - 3, 3), expected) << "line " << i;
    EXPECT_EQ(picture_.At(2, i - 2), expected) << "line " << i;
  }
  // The lines stop short of their end points on the top edge, and the band ends at 150.
  EXPECT_EQ(picture_.At(120, 0), theme_.Palette.Backdrop);
  EXPECT_EQ(picture_.At(150, 1), theme_.Palette.Backdrop);
  EXPECT_EQ(picture_.At(88, 1), theme_.Palette.Backdrop);
}

TEST_P(TitleScreen, LeavesTheCanvasAsTheNextDrawingFindsIt) {
  const graphics::TCanvas& canvas = picture_.Canvas;
  EXPECT_EQ(canvas.Brush.Style(), graphics::TBrushStyle::bsClear);
  EXPECT_EQ(canvas.Font.Name(), render_test::WindowFontName);
  if (GetParam() == 3) {
    EXPECT_EQ(canvas.Pen.Width(), 1);
    EXPECT_EQ(canvas.Pen.Color(), BrownDeep);
    EXPECT_EQ(canvas.Font.Height(), 28);
    EXPECT_EQ(canvas.Font.Color(), BrownLight);
    EXPECT_EQ(picture_.Canvas.Font.Handle()->Description().Escapement, 450);
  } else {
    EXPECT_EQ(canvas.Pen.Width(), 4);
    EXPECT_EQ(canvas.Pen.Color(), BrownMedium);
    EXPECT_EQ(canvas.Font.Size(), 20);
    EXPECT_EQ(canvas.Font.Color(), BrownMedium);
    EXPECT_EQ(picture_.Canvas.Font.Handle()->Description().Escapement, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AllThemes, TitleScreen, ::testing::Values(0, 1, 2, 3));

TEST(TitleText, CentredTextIgnoresTheGivenX) {
  Picture first;
  Picture second;
  render::DrawTitleText(first.Canvas, 520, "Quadrillo", 40, 150, 80, 0);
  render::DrawTitleText(second.Canvas, 520, "Quadrillo", 400, 150, 80, 0);
  EXPECT_EQ(Differences(first, second, {0, 0, 519, 419}), 0);
  // Centred across the image: the top copy starts at (520 - width) div 2.
  const int width = first.Canvas.TextWidth("Quadrillo");
  Picture byHand;
  byHand.Canvas.Font.SetSize(80);
  byHand.Canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  render::DrawTitleText(byHand.Canvas, 520, "Quadrillo", (520 - width) / 2, 150, 80, 1);
  EXPECT_EQ(Differences(first, byHand, {0, 0, 519, 419}), 0);
}

TEST(TitleText, TextWiderThanTheImageStartsAtATruncatedNegativeX) {
  // (520 - width) div 2 truncates toward zero: an odd overhang moves the text left by less than
  // half of it rounded down would.
  const std::string wide = "Milk Chocolate Milk Chocolate";
  Picture centred;
  render::DrawTitleText(centred.Canvas, 520, wide, 0, 150, 80, 0);
  const int width = centred.Canvas.TextWidth(wide);
  ASSERT_GT(width, 520);
  ASSERT_EQ(width % 2, 1) << "the case needs an odd width";
  const int truncated = -((width - 520) / 2);
  Picture byHand;
  render::DrawTitleText(byHand.Canvas, 520, wide, truncated, 150, 80, 1);
  EXPECT_EQ(Differences(centred, byHand, {0, 0, 519, 419}), 0);
  Picture floored;
  render::DrawTitleText(floored.Canvas, 520, wide, truncated - 1, 150, 80, 1);
  EXPECT_GT(Differences(centred, floored, {0, 0, 519, 419}), 0);
}

}  // namespace
