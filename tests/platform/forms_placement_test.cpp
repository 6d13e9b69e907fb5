// Centring a window on the desktop when it is first shown, and which monitor is the desktop.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "platform/forms/placement.h"

namespace forms {
namespace {

// Checks three placement functions against tables of rectangles given as left, top, width and
// height. The first table gives the corner that centres a 520 x 420 window on a desktop. The
// second gives the monitor picked as the desktop from a list, and the third whether one monitor
// shows a whole window. The last two tables share the monitor rectangles defined between them, so
// their cases describe the same layouts.
struct PlacementCase {
  ScreenRect Desktop;
  ScreenPoint Expected;
};

class Centring : public testing::TestWithParam<PlacementCase> {};

TEST_P(Centring, TakesHalfTheSpareRoomAndNeverLessThanTheDesktopsCorner) {
  EXPECT_EQ(CentredOnDesktop(GetParam().Desktop, 520, 420), GetParam().Expected);
}

// For 1920 x 1080 the spare room is 1400 by 660, so the corner is (700, 330). Odd spare room
// rounds down: 1281 - 520 = 761 gives 380. A desktop 500 wide has negative room, and the window
// stays at its left edge. The last desktop starts at -1920, so the offset of 1660 lands at -260.
INSTANTIATE_TEST_SUITE_P(Desktops, Centring,
                         testing::Values(PlacementCase{{0, 0, 1920, 1080}, {700, 330}},
                                         PlacementCase{{0, 0, 1024, 768}, {252, 174}},
                                         PlacementCase{{0, 0, 500, 768}, {0, 174}},
                                         PlacementCase{{0, 0, 520, 300}, {0, 0}},
                                         PlacementCase{{0, 0, 1281, 1025}, {380, 302}},
                                         PlacementCase{{-1920, 0, 3840, 1080}, {-260, 330}}));

struct MonitorsCase {
  const char* Name;
  std::vector<Monitor> Monitors;
  // Empty when there is no monitor to choose.
  std::optional<ScreenRect> Desktop;
};

void PrintTo(const MonitorsCase& c, std::ostream* out) { *out << c.Name; }

class DesktopOfSeveralMonitors : public testing::TestWithParam<MonitorsCase> {};

TEST_P(DesktopOfSeveralMonitors, IsThePrimaryOrElseTheOneAtTheOrigin) {
  EXPECT_EQ(PrimaryMonitor(GetParam().Monitors), GetParam().Desktop);
}

constexpr ScreenRect kLeft = {0, 0, 1920, 1080};
constexpr ScreenRect kRight = {1920, 0, 1920, 1080};
// Lies wholly at negative heights, so its role alone can make it the desktop.
constexpr ScreenRect kAbove = {0, -1080, 1280, 1024};
constexpr ScreenRect kFar = {5000, 0, 1024, 768};

// A marked primary wins wherever it lies in the list or on the desktop. With none marked, the
// monitor at the origin is taken even when listed second, and failing that the first in the list.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DesktopOfSeveralMonitors,
    testing::Values(
        MonitorsCase{"None", {}, std::nullopt},
        MonitorsCase{"OneUnmarked", {{kRight, MonitorRole::Other}}, kRight},
        MonitorsCase{"PrimaryFirst",
                     {{kLeft, MonitorRole::Primary}, {kRight, MonitorRole::Other}},
                     kLeft},
        MonitorsCase{"PrimaryAwayFromTheOrigin",
                     {{kLeft, MonitorRole::Other}, {kRight, MonitorRole::Primary}},
                     kRight},
        MonitorsCase{"PrimaryAbove",
                     {{kLeft, MonitorRole::Other}, {kAbove, MonitorRole::Primary}},
                     kAbove},
        MonitorsCase{"UnmarkedTheOneAtTheOrigin",
                     {{kRight, MonitorRole::Other}, {kLeft, MonitorRole::Other}},
                     kLeft},
        MonitorsCase{"UnmarkedNoneAtTheOriginTheFirst",
                     {{kFar, MonitorRole::Other}, {kRight, MonitorRole::Other}},
                     kFar}),
    [](const testing::TestParamInfo<MonitorsCase>& info) { return info.param.Name; });

struct ShownCase {
  const char* Name;
  ScreenRect Window;
  std::vector<Monitor> Monitors;
  bool Wholly;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.Name; }

class WindowOnTheMonitors : public testing::TestWithParam<ShownCase> {};

TEST_P(WindowOnTheMonitors, IsWhollyOnOneWhenOneMonitorShowsAllOfIt) {
  EXPECT_EQ(WhollyOnAMonitor(GetParam().Window, GetParam().Monitors), GetParam().Wholly);
}

constexpr Monitor kLeftMonitor = {kLeft, MonitorRole::Other};
constexpr Monitor kRightPrimary = {kRight, MonitorRole::Primary};

// Touching edges still count as inside: 3320 + 520 = 3840 and 660 + 420 = 1080 are exactly the
// right monitor's far edges, and one pixel lower fails. A window across the seam fails although
// the two monitors together cover it. With no monitors known the answer is true.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowOnTheMonitors,
    testing::Values(
        ShownCase{"CentredOnTheRight", {2620, 330, 520, 420}, {kLeftMonitor, kRightPrimary}, true},
        ShownCase{"RightMonitorTurnedOff", {2620, 330, 520, 420}, {kLeftMonitor}, false},
        ShownCase{"InTheRightCorners", {3320, 660, 520, 420}, {kLeftMonitor, kRightPrimary}, true},
        ShownCase{"OnePixelPastTheBottom", {3320, 661, 520, 420}, {kLeftMonitor, kRightPrimary},
                  false},
        ShownCase{"AcrossTheSeam", {1660, 330, 520, 420}, {kLeftMonitor, kRightPrimary}, false},
        ShownCase{"SideColumnPastAShrunkMonitor",
                  {2620, 330, 520, 420},
                  {kLeftMonitor, {{1920, 0, 1024, 768}, MonitorRole::Primary}},
                  false},
        ShownCase{"LargerThanEveryMonitor", {0, 0, 1040, 840}, {{{0, 0, 1366, 768}}}, false},
        ShownCase{"NoMonitorsKnown", {5000, 5000, 520, 420}, {}, true}),
    [](const testing::TestParamInfo<ShownCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace forms
