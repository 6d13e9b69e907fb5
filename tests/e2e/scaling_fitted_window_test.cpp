// A scaled desktop whose monitor is too small for the scaled window (1366 x 768 at 200 %): the
// window takes the largest scaling that fits, shows the game whole and takes clicks on the cells
// where they are drawn.
#include <gtest/gtest.h>

#include <memory>

#include "real_game_fixture.h"
#include "scaled_play.h"

namespace e2e {
namespace {

struct SmallMonitor {
  const char* Name;
  int Width;
  int Height;
  int DesktopPixelsPerInch;
  // The scaling that fits, as a resolution over 96, and the window it gives.
  int FittingPixelsPerInch;
  WindowGeometry Window;
};

void PrintTo(const SmallMonitor& monitor, std::ostream* out) { *out << monitor.Name; }

class ScalingFittedWindow : public testing::TestWithParam<SmallMonitor> {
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

TEST_P(ScalingFittedWindow, WindowFitsTheMonitorAndClicksLandOnTheCellsDrawn) {
  const SmallMonitor& monitor = GetParam();
  game_ = std::make_unique<Game>(desktop_.Server());
  ASSERT_TRUE(game_->Start() && game_->WaitForWindow(Scaled(milliseconds(5000)))) << game_->Report();
  ASSERT_EQ(game_->Placement(), monitor.Window);
  EXPECT_EQ(PlayScaled(*game_, monitor.FittingPixelsPerInch), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, ScalingFittedWindow,
    testing::Values(
        // At 192 the window would be 1040 x 840, 72 pixels taller than the screen.
        SmallMonitor{"LaptopAt200Percent", 1366, 768, 192, 175, {209, 1, 948, 766}},
        // At 288 it would be 1560 x 1260.
        SmallMonitor{"FullHdAt300Percent", 1920, 1080, 288, 246, {293, 2, 1333, 1076}}),
    [](const testing::TestParamInfo<SmallMonitor>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace e2e
