// The window as it opens: its size and place on the screen, and the title screen on it.
#include <gtest/gtest.h>

#include <thread>

#include "real_game_fixture.h"

namespace e2e {
namespace {

using TitleScreen = GameTest;

TEST_F(TitleScreen, WindowIs520By420AndCentredOnTheScreen) {
  const auto geometry = game_.Geometry();
  ASSERT_TRUE(geometry) << game_.Report();
  const WindowGeometry centred = {(kScreenWidth - 520) / 2, (kScreenHeight - 420) / 2, 520, 420};
  EXPECT_EQ(*geometry, centred);
}

TEST_F(TitleScreen, BackdropFrameAndTextsAreInTheThemesColours) {
  const Picture& title = *title_;
  SCOPED_TRACE(std::string("theme ") + theme_.Name);
  // Outside the frame, and inside it away from every text.
  for (Point point : {Point{0, 0}, Point{519, 419}, Point{10, 300}, Point{509, 200}, Point{60, 300}, Point{260, 380},
                      Point{470, 200}, Point{260, 60}}) {
    EXPECT_EQ(Describe(title.At(point)), Describe(theme_.Backdrop)) << "at (" << point.X << ", " << point.Y << ")";
  }
  // The rounded frame's 4-pixel outline runs along x = 20, x = 500, y = 20 and y = 400.
  EXPECT_TRUE(title.AnyOf(260, 14, 260, 26, kBrownMedium)) << "top edge";
  EXPECT_TRUE(title.AnyOf(260, 394, 260, 406, kBrownMedium)) << "bottom edge";
  EXPECT_TRUE(title.AnyOf(14, 300, 26, 300, kBrownMedium)) << "left edge";
  EXPECT_TRUE(title.AnyOf(494, 300, 506, 300, kBrownMedium)) << "right edge";
  // Each text is drawn last in BrownMedium.
  EXPECT_TRUE(title.AnyOf(30, 80, 490, 132, kBrownMedium)) << "theme line";
  EXPECT_TRUE(title.AnyOf(30, 150, 490, 256, kBrownMedium)) << "title";
  EXPECT_TRUE(title.AnyOf(430, 37, 505, 70, kBrownMedium)) << "Start";
  EXPECT_TRUE(title.AnyOf(435, 355, 505, 390, kBrownMedium)) << "End";
}

TEST_F(TitleScreen, MatchaThemeAloneHasTheBandAcrossTheCorner) {
  // Band lines lie on x + y = i: i = 92 is a BrownMedium border line, i = 97 the red body.
  const Rgb border = title_->At(46, 46);
  const Rgb body = title_->At(2, 95);
  if (std::string(theme_.Name) == "Matcha") {
    EXPECT_EQ(Describe(border), Describe(kBrownMedium));
    EXPECT_EQ(Describe(body), Describe(FromColorRef(0x000088)));
  } else {
    EXPECT_EQ(Describe(border), Describe(theme_.Backdrop));
    EXPECT_EQ(Describe(body), Describe(theme_.Backdrop));
  }
}

TEST_F(TitleScreen, ClicksOnTheBoardAndMiddleSideCellsDoNothing) {
  for (Point point :
       {CentreOf({1, 1}), CentreOf({3, 3}), CentreOf({4, 2}), kMakerCell, kWorkshopCell}) {
    ASSERT_TRUE(game_.Click(point)) << game_.Report();
  }
  std::this_thread::sleep_for(Settle());
  const auto after = game_.Capture();
  ASSERT_TRUE(after) << game_.Report();
  EXPECT_TRUE(*after == *title_) << "the title screen changed: " << ChangedCells(*title_, *after);
  EXPECT_TRUE(game_.Running());
}

}  // namespace
}  // namespace e2e
