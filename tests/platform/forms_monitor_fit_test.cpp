// An enlarged window on a monitor too small for it: the largest whole resolution whose window fits.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/monitor_fit.h"

namespace forms {
namespace {

struct FitCase {
  const char* Name;
  int DesktopPixelsPerInch;
  ScreenRect Monitor;
  // The enlargement taken, as a resolution over 96, and the window of a 520 x 420 client area.
  int PixelsPerInch;
  int WindowWidth;
  int WindowHeight;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.Name; }

class MonitorFit : public testing::TestWithParam<FitCase> {};

TEST_P(MonitorFit, KeepsTheDesktopsEnlargementWhereItFitsAndTheLargestThatFitsElsewhere) {
  const FitCase& fit = GetParam();
  const Magnification taken =
      FitOnMonitor(Magnification(fit.DesktopPixelsPerInch), 520, 420, fit.Monitor);
  EXPECT_EQ(taken, Magnification(fit.PixelsPerInch));
  EXPECT_EQ(taken.ToWindow(520), fit.WindowWidth);
  EXPECT_EQ(taken.ToWindow(420), fit.WindowHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, MonitorFit,
    testing::Values(
        FitCase{"FullHdAt200Percent", 192, {0, 0, 1920, 1080}, 192, 1040, 840},
        FitCase{"ExactlyTheWindowsSize", 192, {0, 0, 1040, 840}, 192, 1040, 840},
        FitCase{"OnePixelShortOfTheWindowsHeight", 192, {0, 0, 1040, 839}, 191, 1035, 836},
        // 176 would make the window 770 high.
        FitCase{"LaptopAt200Percent", 192, {0, 0, 1366, 768}, 175, 948, 766},
        FitCase{"SmallAt150Percent", 144, {0, 0, 800, 600}, 137, 742, 599},
        FitCase{"NarrowAt300Percent", 288, {1920, 0, 1024, 1280}, 189, 1024, 827},
        FitCase{"SmallerThanTheClientArea", 192, {0, 0, 500, 400}, 96, 520, 420},
        FitCase{"UnknownMonitor", 192, {}, 192, 1040, 840}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace forms
