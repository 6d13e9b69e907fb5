// The scale a Wayland surface's buffer is drawn at, from what the compositor offers.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/wayland_scale.h"

namespace forms {
namespace {

struct ScaleCase {
  const char* Name;
  ScaleOffers Offers;
  // The buffer of a 520 x 420 surface.
  int BufferWidth;
  int BufferHeight;
  // The scaling as the X11 road's at this desktop resolution (0: none).
  int SamePixelsPerInchAsX11;
  int BufferScale;
  bool Viewport;
  friend void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.Name; }
};

class SurfaceScaleChoice : public testing::TestWithParam<ScaleCase> {};

TEST_P(SurfaceScaleChoice, TheBufferIsScaledAsOnX11AndDeclaredSoTheCompositorShowsItPixelForPixel) {
  const ScaleCase& c = GetParam();
  const SurfaceScale scale = ChooseSurfaceScale(c.Offers);
  EXPECT_EQ(scale.Window.ToWindow(520), c.BufferWidth);
  EXPECT_EQ(scale.Window.ToWindow(420), c.BufferHeight);
  EXPECT_EQ(scale.Window,
            c.SamePixelsPerInchAsX11 != 0 ? Scaling(c.SamePixelsPerInchAsX11) : Scaling());
  EXPECT_EQ(scale.BufferScale, c.BufferScale);
  EXPECT_EQ(scale.Viewport, c.Viewport);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, SurfaceScaleChoice,
    testing::Values(
        ScaleCase{"NothingSaid", {}, 520, 420, 0, 1, false},
        ScaleCase{"OutputsAtOne", {.AllOutputScales = {1, 1}, .Viewporter = true}, 520, 420, 0, 1, false},
        // Before the surface is on an output, the one scale all outputs share.
        ScaleCase{"AllOutputsAtTwo", {.AllOutputScales = {2, 2}, .Viewporter = true}, 1040, 840, 192, 1, true},
        ScaleCase{"OutputsDiffer", {.AllOutputScales = {1, 2}, .Viewporter = true}, 520, 420, 0, 1, false},
        // On outputs, the largest of those it is on.
        ScaleCase{"OnTwoOutputs",
                  {.EnteredOutputScales = {1, 2}, .AllOutputScales = {1, 2, 3}, .Viewporter = true},
                  1040, 840, 192, 1, true},
        ScaleCase{"WholeScaleWithoutViewporter", {.EnteredOutputScales = {2}}, 1040, 840, 192, 2, false},
        ScaleCase{"PreferredBufferScaleOverOutputs",
                  {.PreferredBufferScale = 3, .EnteredOutputScales = {2}}, 1560, 1260, 288, 3, false},
        // 1.5: the X11 road's blend at 144 dpi.
        ScaleCase{"Fractional150",
                  {.Fractional120 = 180, .PreferredBufferScale = 2, .Viewporter = true}, 780, 630, 144, 1, true},
        ScaleCase{"Fractional125", {.Fractional120 = 150, .Viewporter = true}, 650, 525, 120, 1, true},
        ScaleCase{"Fractional175", {.Fractional120 = 210, .Viewporter = true}, 910, 735, 168, 1, true},
        ScaleCase{"FractionalOne", {.Fractional120 = 120, .PreferredBufferScale = 1, .Viewporter = true},
                  520, 420, 0, 1, false},
        // Told by no protocol, but by the output's logical size against its mode (sway 1.7 at 1.5,
        // whose whole scale is 2): the same blend, not the compositor's shrinking of a picture at 2.
        ScaleCase{"FractionFromOutputSize",
                  {.EnteredOutputFractions = {180}, .EnteredOutputScales = {2}, .Viewporter = true}, 780, 630,
                  144, 1, true},
        ScaleCase{"FractionFromOutputSizeWithoutViewporter",
                  {.EnteredOutputFractions = {180}, .EnteredOutputScales = {2}}, 1040, 840, 192, 2, false},
        // Without a viewport to show it, a fractional scale cannot be declared: the compositor's own.
        ScaleCase{"FractionalWithoutViewporter", {.Fractional120 = 180, .PreferredBufferScale = 2}, 1040, 840,
                  192, 2, false},
        // Smaller than the picture: the compositor shrinks it, as the scaling cannot.
        ScaleCase{"BelowOne", {.Fractional120 = 90, .Viewporter = true}, 520, 420, 0, 1, false}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace forms
