// A scaled desktop's resolution: what the program is told, how large its window is, and which
// client pixel a window pixel shows.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/screen_scaling.h"

namespace forms {
namespace {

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

class Scaling : public testing::TestWithParam<ScalingCase> {};

TEST_P(Scaling, TheProgramSeesTheResolutionBelow144AndAnEnlargedWindowFromThere) {
  const ScreenScaling scaling = ChooseScaling(GetParam().DesktopPixelsPerInch);
  EXPECT_EQ(scaling.ProgramPixelsPerInch, GetParam().ProgramPixelsPerInch);
  EXPECT_EQ(scaling.Window.ToWindow(520), GetParam().WindowWidth);
  EXPECT_EQ(scaling.Window.ToWindow(420), GetParam().WindowHeight);
  // Any growth shows in the width, so the table needs no column of its own for this.
  EXPECT_EQ(scaling.Window.Enlarges(), GetParam().WindowWidth != 520);
}

// 143 and 144 sit on either side of the switch. At 200 the width is 520 * 200 / 96 = 1083.3, taken
// as 1083, while the height comes to exactly 875.
INSTANTIATE_TEST_SUITE_P(Resolutions, Scaling,
                         testing::Values(ScalingCase{96, 96, 520, 420}, ScalingCase{72, 72, 520, 420},
                                         ScalingCase{120, 120, 520, 420},
                                         ScalingCase{143, 143, 520, 420},
                                         ScalingCase{144, 96, 780, 630},
                                         ScalingCase{168, 96, 910, 735},
                                         ScalingCase{192, 96, 1040, 840},
                                         // 2.083...: the window rounded to whole pixels.
                                         ScalingCase{200, 96, 1083, 875},
                                         ScalingCase{288, 96, 1560, 1260}));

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
  EXPECT_EQ(Magnification(GetParam().PixelsPerInch).ToClient(GetParam().Window),
            GetParam().Client);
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

}  // namespace
}  // namespace forms
