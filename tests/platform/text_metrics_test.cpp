// Font heights as the old device reads them: cells, ems and the face that stands for the window
// font.
#include <gtest/gtest.h>

#include "platform/text/font.h"
#include "platform/text/font_metrics.h"
#include "platform/text/realized_font.h"

namespace text {
namespace {

// Checks the arithmetic from a requested height to em, ascent and descent, first on fixed design
// metrics, then on the font that CreateFontIndirect really opens. These constants are 2048 units
// to the em, 1802 above the baseline and 401 below. The realized font must give the same numbers,
// which ties the formula to the installed face.
constexpr FaceDesignMetrics kIpaPGothic{2048, 1802, 401};
constexpr char kWindowFont[] = "ＭＳ Ｐゴシック";

struct HeightCase {
  int32_t Height;
  double EmPixels;
  int Ascent;
  int Descent;
  int CellHeight;
};

// A cell of 55 spans 1802 + 401 = 2203 units, so the em is 55 * 2048 / 2203 = 51.13 and the ascent
// 51.13 * 1802 / 2048, rounded to 45. At -107 the em is 107 itself; ascent 94 and descent 21 are
// rounded separately and add up to a cell of 115.
TEST(CellMetrics, PositiveHeightsAreCellsNegativeHeightsAreEms) {
  const HeightCase cases[] = {
      {55, 51.13, 45, 10, 55}, {28, 26.03, 23, 5, 28},  {30, 27.89, 25, 5, 30},
      {60, 55.78, 49, 11, 60}, {70, 65.07, 57, 13, 70}, {-107, 107, 94, 21, 115},
      {-53, 53, 47, 10, 57},   {-27, 27, 24, 5, 29},    {0, 11, 10, 2, 12},  // the default, -11
  };
  for (const HeightCase& c : cases) {
    const CellMetrics metrics = ComputeCellMetrics(c.Height, kIpaPGothic);
    EXPECT_NEAR(metrics.EmPixels, c.EmPixels, 0.01) << c.Height;
    EXPECT_EQ(metrics.Ascent, c.Ascent) << c.Height;
    EXPECT_EQ(metrics.Descent, c.Descent) << c.Height;
    EXPECT_EQ(metrics.CellHeight, c.CellHeight) << c.Height;
  }
}

TEST(CellMetrics, AFaceWithoutMetricsHasNoCell) {
  EXPECT_EQ(ComputeCellMetrics(55, FaceDesignMetrics{}).CellHeight, 0);
  // With no ascent or descent there is no cell to scale 55 by, so the em must come out as 0 rather
  // than from a division by zero.
  EXPECT_EQ(ComputeCellMetrics(55, FaceDesignMetrics{2048, 0, 0}).EmPixels, 0);
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(3, -1, 2), -2);
  EXPECT_EQ(MulDiv(5, 1, 4), 1);
  // This is -80.25, the step that reads a height of -107 as 80 points at 96 pixels per inch.
  EXPECT_EQ(MulDiv(-107, 72, 96), -80);
}

HFONT WindowFont(int32_t height) {
  LogFont description;
  description.FaceName = kWindowFont;
  description.Height = height;
  return CreateFontIndirect(description);
}

TEST(RealizedFont, TheWindowFontIsIpaPGothic) {
  EXPECT_EQ(WindowFont(55)->FamilyName(), "IPAPGothic");
  LogFont vertical;
  // The "@" asks for the vertical variant and must not change which family is found.
  vertical.FaceName = std::string("@") + kWindowFont;
  vertical.Height = 70;
  EXPECT_EQ(CreateFontIndirect(vertical)->FamilyName(), "IPAPGothic");
}

TEST(RealizedFont, CellOf55HasAscent45) {
  const HFONT font = WindowFont(55);
  EXPECT_EQ(font->CellHeight(), 55);
  EXPECT_EQ(font->Ascent(), 45);
  EXPECT_NEAR(font->EmPixels(), 51.13, 0.01);
}

TEST(RealizedFont, NegativeHeightIsTheEm) {
  const HFONT font = WindowFont(-107);
  EXPECT_DOUBLE_EQ(font->EmPixels(), 107);
  EXPECT_EQ(font->CellHeight(), 115);
  EXPECT_EQ(font->Ascent(), 94);
}

TEST(RealizedFont, EqualDescriptionsGiveTheSameObject) {
  EXPECT_EQ(WindowFont(55), WindowFont(55));
  // The sign is part of the description: 55 is a cell height, -55 an em.
  EXPECT_NE(WindowFont(55), WindowFont(-55));
  LogFont turned = GetObject(WindowFont(28));
  turned.Escapement = 450;
  EXPECT_EQ(CreateFontIndirect(turned), CreateFontIndirect(turned));
  EXPECT_NE(CreateFontIndirect(turned), WindowFont(28));
  EXPECT_EQ(GetObject(CreateFontIndirect(turned)), turned);
}

}  // namespace
}  // namespace text
