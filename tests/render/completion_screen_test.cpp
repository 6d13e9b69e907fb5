// The completion overlay: the rosette's course, the time text, the congratulation, state left
// behind.
#include "render/completion_screen.h"

#include <gtest/gtest.h>

#include "platform/text/realized_font.h"
#include "render/board_picture.h"
#include "render/font_angle.h"
#include "render/title_screen.h"
#include "render_test_support.h"

namespace {

using graphics::TColor;
using render::BrownLight;
using render::RosettePoint;
using render_test::Picture;
using render_test::PixelBox;

constexpr TColor Innermost = 0x40607D;
constexpr TColor LobeTip = 0x88A8C5;
constexpr TColor Notch = 0x7696B3;

TEST(Rosette, PassesThroughTheListedPointsInTheListedColours) {
  const std::vector<RosettePoint> points = render::RosettePoints(420, 4, BrownLight);
  ASSERT_EQ(points.size(), 451u);
  const struct {
    int Index;
    RosettePoint Point;
  } listed[] = {
      {0, {80, 210, Innermost}},   {36, {28, 310, LobeTip}},    {45, {58, 321, Notch}},
      {54, {58, 352, LobeTip}},    {90, {170, 334, Innermost}}, {126, {249, 414, LobeTip}},
      {450, {80, 210, Innermost}},
  };
  for (const auto& [index, point] : listed) {
    SCOPED_TRACE(index);
    EXPECT_EQ(points[index], point);
  }
}

TEST(Rosette, AccumulatedRadiusRoundsTheExactHalvesDown) {
  // X is 307.5, 398.5 and 307.5 in exact arithmetic; the radius summed point by point lies just
  // below, while a radius recomputed from a count would give 308 at point 300.
  const std::vector<RosettePoint> points = render::RosettePoints(420, 4, BrownLight);
  EXPECT_EQ(points[150].X, 307);
  EXPECT_EQ(points[150].Y, 379);
  EXPECT_EQ(points[225].X, 398);
  EXPECT_EQ(points[225].Y, 210);
  EXPECT_EQ(points[300].X, 307);
  EXPECT_EQ(points[300].Y, 41);
}

TEST(Rosette, StaysInsideItsSquareAndItsColourRange) {
  const std::vector<RosettePoint> points = render::RosettePoints(420, 4, BrownLight);
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(points[i].X, 28);
    EXPECT_LE(points[i].X, 416);
    EXPECT_GE(points[i].Y, 6);
    EXPECT_LE(points[i].Y, 414);
    // Each channel moves in steps of 2 between its innermost and its tip value together.
    const int step = static_cast<int>(graphics::GetRValue(points[i].Colour)) - 0x7D;
    EXPECT_GE(step, 0);
    EXPECT_LE(step, 72);
    EXPECT_EQ(step % 2, 0);
    EXPECT_EQ(points[i].Colour, Innermost + static_cast<TColor>(step) * 0x010101);
  }
  // The colour changes by one step at every point.
  for (size_t i = 1; i < points.size(); ++i) {
    const int change = static_cast<int>(points[i].Colour) - static_cast<int>(points[i - 1].Colour);
    EXPECT_TRUE(change == 0x020202 || change == -0x020202) << i;
  }
}

TEST(Rosette, SizeFollowsThePenWidth) {
  // w = (210 - pen width - 10) div 3: 65 with the 4-pixel pen, 66 with a 1-pixel pen.
  EXPECT_EQ(render::RosettePoints(420, 1, BrownLight).front().X, 210 - 132);
  EXPECT_EQ(render::RosettePoints(420, 4, BrownLight)[36].X, 210 - 182);
  EXPECT_EQ(render::RosettePoints(420, 7, BrownLight).front().X, 210 - 128);
}

class CompletionOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    render::SelectThemeColors(theme_, 0);
    render::DrawBoard(picture_.Canvas, render_test::ReadingOrderPuzzle(), theme_.Palette);
  }
  void DrawOverlay(Picture& picture) {
    render::DrawCompletionOverlay(picture.Canvas, 420, 420, theme_.Palette, StartTime, EndTime);
  }

  // 3 minutes 27 seconds after noon.
  static constexpr double StartTime = 0.5;
  static constexpr double EndTime = 0.5 + 207.0 / 86400.0;
  render_test::ScriptedSources sources_;
  render::Theme theme_;
  Picture picture_;
};

TEST_F(CompletionOverlay, EachLineOfTheRosetteStartsOnItsPointInItsColour) {
  DrawOverlay(picture_);
  const std::vector<RosettePoint> points = render::RosettePoints(420, 4, BrownLight);
  // A line paints its start pixel, so point i shows the colour of the line that leaves it.
  for (const int i : {36, 45, 54, 126, 150, 225, 300, 449}) {
    EXPECT_EQ(picture_.At(points[i].X, points[i].Y), points[i + 1].Colour) << "point " << i;
  }
  // The lines into a lobe's tip and into a notch still show their colour next to the point.
  for (const auto& [i, colour] : {std::pair{36, LobeTip}, std::pair{45, Notch},
                                  std::pair{54, LobeTip}, std::pair{306, LobeTip}}) {
    const PixelBox near{points[i].X - 2, points[i].Y - 2, points[i].X + 2, points[i].Y + 2};
    EXPECT_FALSE(render_test::BoxOfColour(picture_.Bitmap, colour, near).Empty()) << "point " << i;
  }
}

TEST_F(CompletionOverlay, TimeIsEmbossedInDarkAndBrownLightAtItsFixedPoints) {
  DrawOverlay(picture_);
  Picture expected;
  render::DrawBoard(expected.Canvas, render_test::ReadingOrderPuzzle(), theme_.Palette);
  expected.Canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  expected.Canvas.Font.SetHeight(30);
  expected.Canvas.Font.SetColor(theme_.Palette.Dark);
  expected.Canvas.TextOut(14, 368, "Time: 0:03:27");
  expected.Canvas.TextOut(16, 371, "Time: 0:03:27");
  expected.Canvas.Font.SetColor(BrownLight);
  expected.Canvas.TextOut(15, 370, "Time: 0:03:27");
  // Left of x 160 and below y 360 neither the rosette nor the congratulation reaches.
  int differing = 0;
  for (int y = 360; y < 420; ++y) {
    for (int x = 0; x <= 160; ++x) differing += picture_.At(x, y) != expected.At(x, y);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_FALSE(render_test::BoxOfColour(picture_.Bitmap, BrownLight, {0, 360, 160, 419}).Empty());
}

TEST_F(CompletionOverlay, LeavesAFourPixelPenAClearBrushAndAnUprightFont) {
  const std::string faceName = picture_.Canvas.Font.Name();
  DrawOverlay(picture_);
  const graphics::TCanvas& canvas = picture_.Canvas;
  EXPECT_EQ(canvas.Pen.Color(), Innermost);
  EXPECT_EQ(canvas.Pen.Width(), 4);
  EXPECT_EQ(canvas.Brush.Style(), graphics::TBrushStyle::bsClear);
  EXPECT_EQ(canvas.Font.Name(), faceName);
  EXPECT_EQ(canvas.Font.Height(), 30);
  EXPECT_EQ(canvas.Font.Color(), BrownLight);
  EXPECT_EQ(picture_.Canvas.Font.Handle()->Description().Escapement, 0);
}

TEST_F(CompletionOverlay, CongratulationRunsDownInTwoColumnsRightColumnFirst) {
  constexpr TColor colour = 0x00FF00;
  const std::string faceName = picture_.Canvas.Font.Name();
  render::DrawWellDoneText(picture_.Canvas, 420, colour);
  EXPECT_EQ(picture_.Canvas.Font.Name(), faceName);
  EXPECT_EQ(picture_.Canvas.Font.Height(), 70);
  EXPECT_EQ(picture_.Canvas.Font.Color(), colour);
  EXPECT_EQ(picture_.Canvas.Font.Handle()->Description().Escapement, 0);
  // The vertical face turned to -110 degrees, 70 high: the first half of the words in the right
  // column from (336, 105), the second half in the left one from (231, 105).
  Picture expected;
  render::DrawBoard(expected.Canvas, render_test::ReadingOrderPuzzle(), theme_.Palette);
  graphics::TCanvas& canvas = expected.Canvas;
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  canvas.Font.SetName(std::string("@") + render_test::WindowFontName);
  canvas.Font.SetColor(colour);
  canvas.Font.SetHeight(70);
  render::SetFontAngle(canvas.Font, -110);
  canvas.TextOut(336, 105, "よくでき");
  canvas.TextOut(231, 105, "ました！");
  EXPECT_TRUE(render_test::SamePicture(picture_, expected));
}

class ElapsedTime : public ::testing::Test {
 protected:
  static double At(int hours, int minutes, double seconds) {
    return ((hours * 60 + minutes) * 60 + seconds) / 86400.0;
  }
  render_test::ScriptedSources sources_;
};

TEST_F(ElapsedTime, FormatsTheDifferenceInTheLongTimeFormat) {
  EXPECT_EQ(render::ElapsedTimeText(At(12, 0, 0), At(12, 3, 27)), "Time: 0:03:27");
  EXPECT_EQ(render::ElapsedTimeText(At(9, 30, 0), At(11, 45, 10)), "Time: 2:15:10");
  EXPECT_EQ(render::ElapsedTimeText(At(9, 30, 0), At(9, 30, 0)), "Time: 0:00:00");
}

TEST_F(ElapsedTime, HandsOverWholeMilliseconds) {
  render::ElapsedTimeText(At(8, 0, 0), At(8, 0, 1.2346));
  ASSERT_EQ(sources_.Clock.FormattedFractions.size(), 1u);
  EXPECT_EQ(sources_.Clock.FormattedFractions[0], 1235 / 86400000.0);
}

TEST_F(ElapsedTime, GameAcrossMidnightCountsTheDayThatPassed) {
  EXPECT_EQ(render::ElapsedTimeText(At(23, 59, 0), At(0, 2, 27)), "Time: 0:03:27");
  EXPECT_EQ(render::ElapsedTimeText(At(23, 59, 59.999), At(0, 0, 0.001)), "Time: 0:00:00");
  EXPECT_EQ(sources_.Clock.FormattedFractions.back(), 2 / 86400000.0);
}

}  // namespace
