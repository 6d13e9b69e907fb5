// A desktop scaled below 144 dpi (Xft.dpi 120) on a display of the test's own: the texts in points
// grow, the window does not.
#include <gtest/gtest.h>


#include "real_game_fixture.h"

namespace e2e {
namespace {

struct Rows {
  int First = -1;
  int Last = -1;
  int Height() const { return Last - First + 1; }
};

// The title "Quadrillo" has its cell's top at y = 150 and is drawn last, in BrownMedium; "Brenlow
// 工房" below it (from y = 280) and the theme line above it (ending before y = 150) share the
// colour. The title's ink is the first unbroken run of rows with that colour from here, inside the
// frame's sides.
constexpr int kTitleBandTop = 152;
constexpr int kTitleBandBottom = 390;

Rows TitleRows(const Picture& picture) {
  Rows rows;
  for (int y = kTitleBandTop; y <= kTitleBandBottom; ++y) {
    const bool inked = picture.AnyOf(24, y, 496, y, kBrownMedium);
    if (inked && rows.First < 0) rows.First = y;
    if (inked) rows.Last = y;
    if (!inked && rows.First >= 0) break;
  }
  return rows;
}

TEST(ScalingBelow144, XftDpi120Makes80PointsOfTitle133PixelsInA520By420Window) {
  Game atDefault(XServer::Shared());
  const auto title96 = atDefault.StartAndShow();
  ASSERT_TRUE(title96) << atDefault.Report();

  const Desktop desktop({{}, WindowManager::None, 120});
  ASSERT_TRUE(desktop.Running()) << desktop.Error();

  Game game(desktop.Server());
  const auto title120 = game.StartAndShow();
  ASSERT_TRUE(title120) << game.Report();
  const WindowGeometry centred = {(kScreenWidth - 520) / 2, (kScreenHeight - 420) / 2, 520, 420};
  EXPECT_EQ(game.Placement(), centred);

  const Rows at96 = TitleRows(*title96);
  const Rows at120 = TitleRows(*title120);
  ASSERT_GT(at96.First, kTitleBandTop) << "the title reaches above its band at 96 pixels per inch";
  ASSERT_GT(at120.First, kTitleBandTop)
      << "the title reaches above its band at 120 pixels per inch";
  ASSERT_LT(at120.Last, kTitleBandBottom)
      << "the title reaches below its band at 120 pixels per inch";
  // The same glyphs drawn 133 pixels high instead of 107: the ink grows in that ratio, give or take
  // a pixel of rounding at either end.
  EXPECT_NEAR(at120.Height(), at96.Height() * 133.0 / 107.0, 2.0)
      << "title ink rows " << at96.First << "-" << at96.Last << " at 96, " << at120.First << "-"
      << at120.Last << " at 120";
}

}  // namespace
}  // namespace e2e
