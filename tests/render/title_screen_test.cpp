// The title screen: backdrop, rounded frame, the embossed labels, the matcha band, state left
// behind.
#include "render/title_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/text/realized_font.h"
#include "render/font_angle.h"
#include "render_test_support.h"

namespace {

using graphics::TColor;
using render::BrownDeep;
using render::BrownLight;
using render::BrownMedium;
using render::Theme;
using render_test::LoadedTheme;
using render_test::Picture;

void DrawTitle(Picture& picture, const Theme& theme) {
  render::DrawTitleScreen(picture.Canvas, render_test::PictureWidth, render_test::WindowFontName,
                          theme);
}

class TitleScreen : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    theme_ = LoadedTheme(GetParam());
    DrawTitle(picture_, theme_);
  }
  Theme theme_;
  // A new bitmap's canvas, as at start-up: the title screen sets the window's face itself.
  Picture picture_{render_test::StartFont::Fresh};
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

// One text of the title screen as the table of texts gives it; the maker's line goes between the
// theme line and the title.
struct TitleText {
  std::string Text;
  int X;
  int Y;
  int Size;
  bool Centred;
};

std::vector<TitleText> TitleTexts(int32_t themeIndex) {
  const char* const names[] = {"Milk", "White", "Bitter", "抹茶"};
  return {{std::string(names[themeIndex]) + " Chocolate", 80, 80, 40, true},
          {"Brenlow 工房", 55, 280, 30, true},
          {"Quadrillo", 40, 150, 80, true},
          {"Start", 430, 37, 20, false},
          {"End", 435, 355, 20, false}};
}

// The band's line x + y = i in the colour its borders and body give it.
TColor BandLineColour(int i) {
  if (i == 90 || i == 146) return BrownLight;
  if (i == 94 || i == 150) return BrownDeep;
  if (i < 94 || i > 146) return BrownMedium;
  return 0x000088;
}

// The whole title screen from its steps: the window's face first, the backdrop, the rounded
// frame, each text in three copies, and for matcha the band with its turned words.
void DrawTitleByHand(Picture& picture, const Theme& theme) {
  graphics::TCanvas& canvas = picture.Canvas;
  canvas.Font.SetName(render_test::WindowFontName);
  canvas.Pen.SetColor(theme.Palette.Backdrop);
  canvas.Brush.SetColor(theme.Palette.Backdrop);
  canvas.Rectangle(0, 0, 520, 420);
  canvas.Pen.SetColor(BrownMedium);
  canvas.Pen.SetWidth(4);
  canvas.RoundRect(20, 20, 500, 400, 40, 40);
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  for (const TitleText& text : TitleTexts(theme.ThemeIndex)) {
    canvas.Font.SetSize(text.Size);
    const int x = text.Centred ? (520 - canvas.TextWidth(text.Text)) / 2 : text.X;
    const std::pair<int, TColor> copies[] = {{-1, BrownLight}, {1, BrownDeep}, {0, BrownMedium}};
    for (const auto& [offset, colour] : copies) {
      canvas.Font.SetColor(colour);
      canvas.TextOut(x + offset, text.Y + offset, text.Text);
    }
  }
  if (theme.ThemeIndex != 3) return;
  canvas.Pen.SetWidth(1);
  for (int i = 90; i <= 150; ++i) {
    canvas.Pen.SetColor(BandLineColour(i));
    canvas.MoveTo(0, i);
    canvas.LineTo(i, 0);
  }
  canvas.Font.SetColor(BrownLight);
  canvas.Font.SetHeight(28);
  render::SetFontAngle(canvas.Font, 45);
  canvas.TextOut(10, 90, "期間限定");
}

TEST_P(TitleScreen, EveryTextIsEmbossedWhereItsTableRowPutsIt) {
  Picture expected(render_test::StartFont::Fresh);
  DrawTitleByHand(expected, theme_);
  EXPECT_TRUE(render_test::SamePicture(picture_, expected));
}

TEST_P(TitleScreen, OnlyMatchaHasTheCornerBand) {
  // Lines x + y = i for i = 90 to 150, checked at their far ends, away from the band's words.
  for (int i = 90; i <= 150; ++i) {
    const TColor expected = GetParam() == 3 ? BandLineColour(i) : theme_.Palette.Backdrop;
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
  EXPECT_TRUE(render_test::SamePicture(first, second));
  // Centred across the image: the top copy starts at (520 - width) div 2.
  const int width = first.Canvas.TextWidth("Quadrillo");
  Picture byHand;
  byHand.Canvas.Font.SetSize(80);
  byHand.Canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  render::DrawTitleText(byHand.Canvas, 520, "Quadrillo", (520 - width) / 2, 150, 80, 1);
  EXPECT_TRUE(render_test::SamePicture(first, byHand));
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
  EXPECT_TRUE(render_test::SamePicture(centred, byHand));
  Picture floored;
  render::DrawTitleText(floored.Canvas, 520, wide, truncated - 1, 150, 80, 1);
  EXPECT_FALSE(render_test::SamePicture(centred, floored));
}

}  // namespace
