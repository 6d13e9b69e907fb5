// A scaled desktop whose monitor is too small for the enlarged window (1366 x 768 at 200 %): the
// window takes the largest enlargement that fits, shows the game whole and takes clicks on the cells
// where they are drawn.
#include <gtest/gtest.h>

#include <memory>

#include "real_game_fixture.h"

namespace e2e {
namespace {

struct SmallMonitor {
  const char* Name;
  int Width;
  int Height;
  int DesktopPixelsPerInch;
  // The enlargement that fits, as a resolution over 96, and the window it gives.
  int FittingPixelsPerInch;
  WindowGeometry Window;
};

void PrintTo(const SmallMonitor& monitor, std::ostream* out) { *out << monitor.Name; }

// The window pixel at the middle of a picture pixel's enlarged block.
Point Enlarged(Point picture, int pixelsPerInch) {
  return {(2 * picture.X + 1) * pixelsPerInch / 192, (2 * picture.Y + 1) * pixelsPerInch / 192};
}

// The picture the window shows, read from the middle of each pixel's block: at a factor that is no
// simple fraction an edge pixel may blend with its neighbour, but the plain areas the board is read
// from show their own colours.
Picture Unenlarged(const Picture& window, int pixelsPerInch) {
  std::vector<uint8_t> rgb;
  rgb.reserve(kPictureWidth * kPictureHeight * 3);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const Rgb pixel = window.At(Enlarged({x, y}, pixelsPerInch));
      rgb.insert(rgb.end(), {pixel.R, pixel.G, pixel.B});
    }
  }
  return Picture(kPictureWidth, kPictureHeight, std::move(rgb));
}

// The blank tiles as the window shows them. The edges of a tile's inner square blend with its bevel
// at such a factor, so only the window pixels wholly within the square, short of two picture pixels
// along each edge, must be all Face.
std::vector<Cell> BlankCellsShown(const Picture& window, int pixelsPerInch, Rgb face) {
  const auto first = [&](int picture) { return (picture * pixelsPerInch + 95) / 96; };
  const auto last = [&](int picture) { return (picture + 1) * pixelsPerInch / 96 - 1; };
  std::vector<Cell> blank;
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      if (window.AllOf(first(100 * column - 70), first(100 * row - 70), last(100 * column - 11), last(100 * row - 11),
                       face))
        blank.push_back({column, row});
    }
  }
  return blank;
}

// A point on the cell's tile near its top-left corner: a click there, mapped back at another factor
// than the one drawn, lands on the cell above or to the left from the third row and column on.
Point NearTheTopLeft(Cell cell) { return {100 * cell.Column - 76, 100 * cell.Row - 76}; }

class FittedEnlargement : public testing::TestWithParam<SmallMonitor> {
 protected:
  void SetUp() override { ASSERT_TRUE(desktop_.Running()) << desktop_.Error(); }

  void TearDown() override {
    if (HasFailure() && game_) std::cerr << game_->Report() << "\n";
  }

  const Desktop desktop_{{{XProgram::Xvfb, GetParam().Width, GetParam().Height},
                          WindowManager::None,
                          GetParam().DesktopPixelsPerInch}};
  std::unique_ptr<Game> game_;
};

TEST_P(FittedEnlargement, WindowFitsTheMonitorAndClicksLandOnTheCellsDrawn) {
  const SmallMonitor& monitor = GetParam();
  const int dpi = monitor.FittingPixelsPerInch;
  game_ = std::make_unique<Game>(desktop_.Server());
  ASSERT_TRUE(game_->Start() && game_->WaitForWindow(Scaled(milliseconds(5000)))) << game_->Report();
  ASSERT_EQ(game_->Placement(), monitor.Window);

  const auto showsTitle = [&](const Picture& window) { return ShowsTitleScreen(Unenlarged(window, dpi)); };
  const auto title = game_->WaitForWindowPicture(showsTitle, Scaled(milliseconds(3000)));
  ASSERT_TRUE(title && showsTitle(*title)) << "no enlarged title screen";
  const Theme theme = *ThemeOfTitle(Unenlarged(*title, dpi));
  SCOPED_TRACE(std::string("theme ") + theme.Name);

  // A board with its one gap where the test wants it; that gap.
  const auto waitForGap = [&](const std::function<bool(Cell)>& test) -> std::optional<Cell> {
    const auto shows = [&](const Picture& window) {
      const Picture board = Unenlarged(window, dpi);
      const std::vector<Cell> blank = BlankCellsShown(window, dpi, theme.Face);
      return board.At(2, 2) == theme.Light && board.At(12, 12) == theme.Face && blank.size() == 1 && test(blank[0]);
    };
    const auto window = game_->WaitForWindowPicture(shows, Scaled(milliseconds(3000)));
    if (!window || !shows(*window)) return std::nullopt;
    return BlankCellsShown(*window, dpi, theme.Face).at(0);
  };
  ASSERT_TRUE(game_->Click(Enlarged(kStartCell, dpi))) << game_->Report();
  const auto gap = waitForGap([](Cell) { return true; });
  ASSERT_TRUE(gap) << "no board after a click on the enlarged Start cell";

  const Cell clicked = {gap->Column, gap->Row == 4 ? 3 : 4};
  SCOPED_TRACE(testing::Message() << "gap at " << *gap << ", clicked " << clicked);
  ASSERT_TRUE(game_->Click(Enlarged(NearTheTopLeft(clicked), dpi))) << game_->Report();
  ASSERT_TRUE(waitForGap([&](Cell shown) { return shown == clicked; })) << "the gap did not move to the cell clicked";

  ASSERT_TRUE(game_->Click(Enlarged(kEndCell, dpi))) << game_->Report();
  const auto status = game_->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after a click on the enlarged End cell";
  EXPECT_EQ(status->Describe(), "exit code 0");
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, FittedEnlargement,
    testing::Values(
        // At 192 the window would be 1040 x 840, 72 pixels taller than the screen.
        SmallMonitor{"LaptopAt200Percent", 1366, 768, 192, 175, {209, 1, 948, 766}},
        // At 288 it would be 1560 x 1260.
        SmallMonitor{"FullHdAt300Percent", 1920, 1080, 288, 246, {293, 2, 1333, 1076}}),
    [](const testing::TestParamInfo<SmallMonitor>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace e2e
