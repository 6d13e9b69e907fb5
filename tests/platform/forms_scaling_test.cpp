// A scaled desktop: its Xft.dpi read from the resource string a desktop puts on the root window,
// what the program is told, how large its window is on the monitor it goes to, and which client
// pixel a window pixel shows.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/scaling.h"

namespace forms {
namespace {

struct ResourceCase {
  const char* Resources;
  std::optional<int> PixelsPerInch;
  friend void PrintTo(const ResourceCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.Resources));
  }
};

class XftDpi : public testing::TestWithParam<ResourceCase> {};

TEST_P(XftDpi, IsReadRoundedToWholePixelsAndRefusedWhenNotAUsableNumber) {
  EXPECT_EQ(PixelsPerInchFromResources(GetParam().Resources), GetParam().PixelsPerInch);
}

INSTANTIATE_TEST_SUITE_P(
    ResourceStrings, XftDpi,
    testing::Values(
        // What xrdb leaves on the root window of a desktop that sets it, among other entries.
        ResourceCase{"Xft.antialias:\t1\nXft.dpi:\t120\nXft.rgba:\trgb\n", 120},
        ResourceCase{"Xft.dpi: 96", 96}, ResourceCase{"Xft.dpi:\t144\n", 144},
        ResourceCase{"*dpi:\t110\n", 110},  // a loose binding reaches Xft.dpi too
        ResourceCase{"Xft.dpi:  120  \n", 120},
        // Fractions, as a desktop's text scaling gives them, round halves away from zero.
        ResourceCase{"Xft.dpi:\t120.5\n", 121}, ResourceCase{"Xft.dpi:\t120.4\n", 120},
        ResourceCase{"Xft.dpi:\t105.6\n", 106}, ResourceCase{"Xft.dpi:\t0.5\n", 1},
        ResourceCase{"Xft.dpi:\t480\n", 480},
        // Absent.
        ResourceCase{"", std::nullopt},
        ResourceCase{"Xft.antialias:\t1\nXft.hinting:\t1\n", std::nullopt},
        ResourceCase{"Xcursor.dpi:\t120\n", std::nullopt},
        // Garbage and values no screen has.
        ResourceCase{"Xft.dpi:\n", std::nullopt}, ResourceCase{"Xft.dpi:\tlarge\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t120px\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t-120\n", std::nullopt}, ResourceCase{"Xft.dpi:\t0\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t0.4\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t481\n", std::nullopt},
        ResourceCase{"Xft.dpi:\t1e9\n", std::nullopt},
        ResourceCase{"Xft.dpi:\tnan\n", std::nullopt},
        ResourceCase{"Xft.dpi:\tinf\n", std::nullopt}, ResourceCase{"Xft.dpi\n", std::nullopt}));

// Checks how a desktop's resolution is split between the program and its window, and how window
// pixels map back to client pixels. Below 144 the program is told the desktop's own resolution and
// the window keeps its size. From 144 it is told 96, and the window grows by the resolution over
// 96. The second table takes a Magnification directly and checks the way back through ToClient.
struct ScalingCase {
  int DesktopPixelsPerInch;
  int ProgramPixelsPerInch;
  // The window of a 520 x 420 client area.
  int WindowWidth;
  int WindowHeight;
  friend void PrintTo(const ScalingCase& c, std::ostream* out) { *out << c.DesktopPixelsPerInch; }
};

class ScalingChoice : public testing::TestWithParam<ScalingCase> {};

TEST_P(ScalingChoice, TheProgramSeesTheResolutionBelow144AndAScaledWindowFromThere) {
  const DesktopScaling scaling = ChooseScaling(GetParam().DesktopPixelsPerInch);
  EXPECT_EQ(scaling.ProgramPixelsPerInch, GetParam().ProgramPixelsPerInch);
  EXPECT_EQ(scaling.Window.ToWindow(520), GetParam().WindowWidth);
  EXPECT_EQ(scaling.Window.ToWindow(420), GetParam().WindowHeight);
  EXPECT_EQ(scaling.Window.Enlarges(), GetParam().WindowWidth != 520);
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, ScalingChoice,
    testing::Values(ScalingCase{96, 96, 520, 420}, ScalingCase{72, 72, 520, 420},
                    ScalingCase{120, 120, 520, 420}, ScalingCase{143, 143, 520, 420},
                    ScalingCase{144, 96, 780, 630}, ScalingCase{168, 96, 910, 735},
                    ScalingCase{192, 96, 1040, 840},
                    // 2.083...: the window rounded to whole pixels.
                    ScalingCase{200, 96, 1083, 875}, ScalingCase{288, 96, 1560, 1260}));

struct PointerCase {
  int PixelsPerInch;
  ScreenPoint Window;
  ScreenPoint Client;
};

void PrintTo(const PointerCase& c, std::ostream* out) {
  *out << c.PixelsPerInch << " dpi, (" << c.Window.X << ", " << c.Window.Y << ")";
}

class PointerMapping : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerMapping, AWindowPixelBelongsToTheClientPixelWhoseBlockHoldsIt) {
  EXPECT_EQ(Scaling(GetParam().PixelsPerInch).ToClient(GetParam().Window), GetParam().Client);
}

// The division rounds down, not toward zero. At 144, window pixel 4 gives 2.67 and so 2, while -4
// gives -2.67 and so -3. Rounding toward zero would fold pixels just outside the edge onto client
// pixel 0. Points past the far edge are not clamped: (1040, 840) at 192 gives (520, 420).
INSTANTIATE_TEST_SUITE_P(
    Points, PointerMapping,
    testing::Values(PointerCase{96, {37, -5}, {37, -5}}, PointerCase{192, {0, 1}, {0, 0}},
                    PointerCase{192, {2, 3}, {1, 1}}, PointerCase{192, {920, 120}, {460, 60}},
                    PointerCase{192, {1039, 839}, {519, 419}},
                    PointerCase{192, {1040, 840}, {520, 420}},
                    // Outside the window's left and top edges while the pointer is captured.
                    PointerCase{192, {-1, -2}, {-1, -1}}, PointerCase{192, {-3, -4}, {-2, -2}},
                    PointerCase{144, {1, 2}, {0, 1}}, PointerCase{144, {3, 4}, {2, 2}},
                    PointerCase{144, {779, 629}, {519, 419}}, PointerCase{144, {-1, -2}, {-1, -2}},
                    PointerCase{144, {-3, -4}, {-2, -3}}));

struct FitCase {
  const char* Name;
  int DesktopPixelsPerInch;
  ScreenRect Monitor;
  // The scaling taken, as a resolution over 96, and the window of a 520 x 420 client area.
  int PixelsPerInch;
  int WindowWidth;
  int WindowHeight;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.Name; }

class ScalingFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScalingFit, KeepsTheDesktopsScalingWhereItFitsAndTheLargestThatFitsElsewhere) {
  const FitCase& fit = GetParam();
  const Scaling taken = FitScaling(Scaling(fit.DesktopPixelsPerInch), 520, 420, fit.Monitor);
  EXPECT_EQ(taken, Scaling(fit.PixelsPerInch));
  EXPECT_EQ(taken.ToWindow(520), fit.WindowWidth);
  EXPECT_EQ(taken.ToWindow(420), fit.WindowHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, ScalingFit,
    testing::Values(FitCase{"FullHdAt200Percent", 192, {0, 0, 1920, 1080}, 192, 1040, 840},
                    FitCase{"ExactlyTheWindowsSize", 192, {0, 0, 1040, 840}, 192, 1040, 840},
                    FitCase{
                        "OnePixelShortOfTheWindowsHeight", 192, {0, 0, 1040, 839}, 191, 1035, 836},
                    // 176 would make the window 770 high.
                    FitCase{"LaptopAt200Percent", 192, {0, 0, 1366, 768}, 175, 948, 766},
                    FitCase{"SmallAt150Percent", 144, {0, 0, 800, 600}, 137, 742, 599},
                    FitCase{"NarrowAt300Percent", 288, {1920, 0, 1024, 1280}, 189, 1024, 827},
                    FitCase{"SmallerThanTheClientArea", 192, {0, 0, 500, 400}, 96, 520, 420},
                    FitCase{"UnknownMonitor", 192, {}, 192, 1040, 840}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.Name; });

// A window of a 520 x 420 client area when the monitors change under it.
struct ChangeCase {
  const char* Name;
  int DesktopPixelsPerInch;
  ScreenRect Window;
  std::vector<Monitor> Monitors;
  // Where it goes and its scaling there, as a resolution over 96; nothing when it stays.
  std::optional<ScreenPoint> Place;
  int PixelsPerInch;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.Name; }

class MonitorChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(MonitorChange, AWindowOffEveryMonitorIsScaledAgainForThePrimaryAndCentredThere) {
  const ChangeCase& c = GetParam();
  const std::optional<ScaledPlace> moved =
      PlaceAfterMonitorChange(c.Window, Scaling(c.DesktopPixelsPerInch), 520, 420, c.Monitors);
  ASSERT_EQ(moved.has_value(), c.Place.has_value());
  if (!moved) return;
  EXPECT_EQ(moved->Place, *c.Place);
  EXPECT_EQ(moved->Window, Scaling(c.PixelsPerInch));
}

constexpr ScreenRect kFullHdOnTheRight = {1920, 0, 1920, 1080};
constexpr ScreenRect kLaptopOnTheRight = {1920, 0, 1366, 768};
constexpr Monitor kOtherOnTheLeft = {{0, 0, 1920, 1080}, MonitorRole::Other};

INSTANTIATE_TEST_SUITE_P(
    Changes, MonitorChange,
    testing::Values(
        // 1040 x 840 centred on the full HD primary, which then shrinks to 1366 x 768: 948 x 766.
        ChangeCase{"PrimaryShrunkAt200Percent",
                   192,
                   {2360, 120, 1040, 840},
                   {kOtherOnTheLeft, {kLaptopOnTheRight, MonitorRole::Primary}},
                   ScreenPoint{2129, 1},
                   175},
        // Shrunk on the laptop, then sent to a full HD primary as the laptop goes off: 2 again.
        ChangeCase{"GrowsBackOnALargerPrimary",
                   192,
                   {2129, 1, 948, 766},
                   {{{0, 0, 1920, 1080}, MonitorRole::Primary}},
                   ScreenPoint{440, 120},
                   192},
        // Still wholly on its monitor, the window keeps its place and scaling, though a larger
        // primary now has room for more.
        ChangeCase{"StaysWhereItIsSeenWhole",
                   192,
                   {2129, 1, 948, 766},
                   {{{-3840, 0, 3840, 2160}, MonitorRole::Primary},
                    {kLaptopOnTheRight, MonitorRole::Other}},
                   std::nullopt,
                   0},
        ChangeCase{"UnscaledOnlyMoves",
                   96,
                   {2620, 330, 520, 420},
                   {{{0, 0, 1920, 1080}, MonitorRole::Primary}},
                   ScreenPoint{700, 330},
                   96},
        ChangeCase{"NoMonitorsKnown", 192, {2360, 120, 1040, 840}, {}, std::nullopt, 0},
        ChangeCase{
            "StillWhollyOnThePrimary",
            192,
            {2360, 120, 1040, 840},
            {{kFullHdOnTheRight, MonitorRole::Primary}, {{0, 0, 1024, 768}, MonitorRole::Other}},
            std::nullopt,
            0}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.Name); });

struct EventCase {
  const char* Name;
  SDL_EventType Type;
  ScreenPoint Window;
  ScreenPoint Client;
};

void PrintTo(const EventCase& c, std::ostream* out) { *out << c.Name; }

class PointerEvents : public testing::TestWithParam<EventCase> {};

TEST_P(PointerEvents, CarryTheClientPixelTheirWindowPixelShowsAt200Percent) {
  const EventCase& c = GetParam();
  SDL_Event event{};
  event.type = c.Type;
  if (c.Type == SDL_MOUSEMOTION) {
    event.motion.x = c.Window.X;
    event.motion.y = c.Window.Y;
  } else {
    event.button.x = c.Window.X;
    event.button.y = c.Window.Y;
  }
  MapPointerToClient(event, Scaling(192));
  const ScreenPoint shown = c.Type == SDL_MOUSEMOTION ? ScreenPoint{event.motion.x, event.motion.y}
                                                      : ScreenPoint{event.button.x, event.button.y};
  EXPECT_EQ(shown, c.Client);
}

INSTANTIATE_TEST_SUITE_P(
    Events, PointerEvents,
    testing::Values(EventCase{"Move", SDL_MOUSEMOTION, {921, 121}, {460, 60}},
                    EventCase{"Press", SDL_MOUSEBUTTONDOWN, {1039, 839}, {519, 419}},
                    EventCase{"Release", SDL_MOUSEBUTTONUP, {-3, -4}, {-2, -2}},
                    // Not a pointer event: its fields are left alone.
                    EventCase{"KeyPress", SDL_KEYDOWN, {0, 0}, {0, 0}}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace forms
