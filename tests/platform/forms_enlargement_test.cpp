// The box filter that enlarges pictures for a scaled window: blocks at whole factors, even blends between,
// and only the window pixels a changed part reaches.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/forms/enlargement.h"

namespace forms {
namespace {

// Window pixels that no enlargement wrote keep this.
constexpr uint32_t kUntouched = 0xFF123456;

// Each channel is 0 or 0xC8 = 200, which divides evenly by 2 and 4, so the expected blends need no
// rounding. The top byte is 0, unlike that of kUntouched, so a written pixel cannot be taken for
// an untouched one.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xC80000;
constexpr uint32_t kGreen = 0x00C800;
constexpr uint32_t kBlue = 0x0000C8;

// Picture and Window hold rows from top to bottom. Part is counted in picture pixels and Changed
// in window pixels, both with right and bottom exclusive: {1, 0, 2, 1} is the single pixel at
// column 1.
struct EnlargementCase {
  const char* Name;
  int PixelsPerInch;
  int PictureWidth;
  std::vector<uint32_t> Picture;
  graphics::TRect Part;
  std::vector<uint32_t> Window;
  graphics::TRect Changed;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// case.
void PrintTo(const EnlargementCase& c, std::ostream* out) { *out << c.Name; }

class Enlarging : public testing::TestWithParam<EnlargementCase> {};

TEST_P(Enlarging, WritesTheWindowPixelsThePartReaches) {
  const EnlargementCase& c = GetParam();
  // The height follows from the pixel count, so Picture must hold whole rows: 4 pixels at width 2
  // make 2 rows.
  const int pictureHeight = static_cast<int>(c.Picture.size()) / c.PictureWidth;
  const Enlargement enlargement(Scaling(c.PixelsPerInch), c.PictureWidth, pictureHeight);
  std::vector<uint32_t> window(static_cast<size_t>(enlargement.WindowWidth()) *
                                   enlargement.WindowHeight(),
                               kUntouched);
  const PictureView picture = {c.Picture.data(), c.PictureWidth, 0, 0,
                               {0, 0, c.PictureWidth, pictureHeight}};
  // The returned rectangle and the pixels are checked separately. Comparing the whole window also
  // catches a write outside the rectangle that Enlarge reports.
  EXPECT_EQ(enlargement.Enlarge(picture, c.Part, {window.data(), enlargement.WindowWidth()}),
            c.Changed);
  EXPECT_EQ(window, c.Window);
}

// Half of 200 is 100 = 0x64. Where four picture pixels meet, red, green and blue each give 200 / 4
// = 50 = 0x32 and black adds nothing, hence 0x323232.
constexpr uint32_t kHalfRedHalfBlack = 0x640000;
constexpr uint32_t kHalfRedHalfGreen = 0x646400;
constexpr uint32_t kHalfBlackHalfBlue = 0x000064;
constexpr uint32_t kHalfGreenHalfBlue = 0x006464;
constexpr uint32_t kQuarterEach = 0x323232;

// The factor is the resolution over 96, so 144 gives 1.5. In the last case the picture of 4 x 1
// becomes 6 x 2, its height of 1.5 rounding up. Picture pixel 2 covers window columns 3.0 to 4.5:
// column 3 is pure green, column 4 is shared evenly with blue, and the changed part is {3, 0, 5,
// 2}.
INSTANTIATE_TEST_SUITE_P(
    Table, Enlarging,
    testing::Values(
        EnlargementCase{"DoubleMakesBlocks",
                        192,
                        2,
                        {kRed, kBlack, kGreen, kBlue},
                        {0, 0, 2, 2},
                        {kRed, kRed, kBlack, kBlack,  //
                         kRed, kRed, kBlack, kBlack,  //
                         kGreen, kGreen, kBlue, kBlue,  //
                         kGreen, kGreen, kBlue, kBlue},
                        {0, 0, 4, 4}},
        EnlargementCase{"TripleMakesBlocks",
                        288,
                        2,
                        {kRed, kBlue},
                        {0, 0, 2, 1},
                        {kRed, kRed, kRed, kBlue, kBlue, kBlue,  //
                         kRed, kRed, kRed, kBlue, kBlue, kBlue,  //
                         kRed, kRed, kRed, kBlue, kBlue, kBlue},
                        {0, 0, 6, 3}},
        // Three window pixels for two: the middle one straddles both, half on each.
        EnlargementCase{"OneAndAHalfBlendsTheMiddlePixelEvenly",
                        144,
                        2,
                        {kRed, kBlack, kGreen, kBlue},
                        {0, 0, 2, 2},
                        {kRed, kHalfRedHalfBlack, kBlack,                  //
                         kHalfRedHalfGreen, kQuarterEach, kHalfBlackHalfBlue,  //
                         kGreen, kHalfGreenHalfBlue, kBlue},
                        {0, 0, 3, 3}},
        EnlargementCase{"AChangedPixelReachesOnlyItsBlock",
                        192,
                        3,
                        {kRed, kGreen, kBlue},
                        {1, 0, 2, 1},
                        {kUntouched, kUntouched, kGreen, kGreen, kUntouched, kUntouched,  //
                         kUntouched, kUntouched, kGreen, kGreen, kUntouched, kUntouched},
                        {2, 0, 4, 2}},
        // Its pure pixel and the blend with the next picture pixel; the edge repeats downwards.
        EnlargementCase{"AChangedPixelReachesTheBlendsItTakesPartIn",
                        144,
                        4,
                        {kRed, kBlack, kGreen, kBlue},
                        {2, 0, 3, 1},
                        {kUntouched, kUntouched, kUntouched, kGreen, kHalfGreenHalfBlue, kUntouched,
                         kUntouched, kUntouched, kUntouched, kGreen, kHalfGreenHalfBlue,
                         kUntouched},
                        {3, 0, 5, 2}}),
    [](const testing::TestParamInfo<EnlargementCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace forms
