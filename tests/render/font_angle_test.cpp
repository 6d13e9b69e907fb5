// SetFontAngle: the escapement it writes, and how long the turn lasts on a font.
#include "render/font_angle.h"

#include <gtest/gtest.h>

#include "platform/text/font.h"
#include "platform/text/realized_font.h"

namespace render {
namespace {

// Checks SetFontAngle through the logical font that text::GetObject reads back from the font's
// handle. The fixture gives each test a font with a face and a height of 28 but no turn, and its
// Escapement() asks for the handle afresh, so it sees whatever the last setter left behind. The
// last test goes further and looks at laid-out glyphs.
struct AngleCase {
  float Degrees;
  int32_t Escapement;
};

class FontAngle : public testing::Test {
 protected:
  FontAngle() {
    font.SetName("ＭＳ Ｐゴシック");
    font.SetHeight(28);
  }
  int32_t Escapement() { return text::GetObject(font.Handle()).Escapement; }
  text::TFont font;
};

TEST_F(FontAngle, EscapementIsTenthsOfADegreeTruncatedTowardZero) {
  // 45.99 degrees is 459.9 tenths and gives 459, and -110.57 gives -1105 where rounding down would
  // give -1106. Half a tenth vanishes on either side of zero.
  const AngleCase cases[] = {{45, 450},         {-110, -1100}, {45.99f, 459},
                             {-110.57f, -1105}, {0.05f, 0},    {-0.05f, 0}};
  for (const AngleCase& c : cases) {
    SetFontAngle(font, c.Degrees);
    EXPECT_EQ(Escapement(), c.Escapement) << c.Degrees;
  }
}

TEST_F(FontAngle, KeepsEveryOtherFieldOfTheDescription) {
  const text::LogFont upright = text::GetObject(font.Handle());
  SetFontAngle(font, -110);
  text::LogFont turned = text::GetObject(font.Handle());
  EXPECT_EQ(turned.Orientation, 0);
  turned.Escapement = 0;
  EXPECT_EQ(turned, upright);
  EXPECT_EQ(font.Height(), 28);
  EXPECT_EQ(font.Name(), "ＭＳ Ｐゴシック");
}

TEST_F(FontAngle, MakesAnUnturnedHandleWhenTheFontHasNone) {
  text::TFont fresh;
  fresh.SetHeight(70);
  SetFontAngle(fresh, 45);
  EXPECT_EQ(text::GetObject(fresh.Handle()).Height, 70);
  EXPECT_EQ(text::GetObject(fresh.Handle()).Escapement, 450);
}

TEST_F(FontAngle, ColourKeepsTheTurnHeightSizeAndNameEndIt) {
  SetFontAngle(font, 45);
  font.SetColor(0x3E5E7B);
  EXPECT_EQ(Escapement(), 450);
  // 28 is the height the font already has, yet setting it still drops the turn.
  font.SetHeight(28);
  EXPECT_EQ(Escapement(), 0);

  SetFontAngle(font, -110);
  font.SetSize(20);
  EXPECT_EQ(Escapement(), 0);

  font.SetName("@ＭＳ Ｐゴシック");
  SetFontAngle(font, -110);
  font.SetColor(0x273C57);
  EXPECT_EQ(Escapement(), -1100);
  font.SetName("ＭＳ Ｐゴシック");
  EXPECT_EQ(Escapement(), 0);
  EXPECT_EQ(text::GetObject(font.Handle()).FaceName, "ＭＳ Ｐゴシック");
}

TEST_F(FontAngle, TurnsTheGlyphsItDraws) {
  // Taken before the turn, since font.Handle() gives the turned font afterwards.
  const text::HFONT upright = font.Handle();
  SetFontAngle(font, 45);
  const auto glyphs = font.Handle()->Layout("期間");
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_LT(glyphs[1].Top, glyphs[0].Top);
  EXPECT_EQ(font.Handle()->TextWidth("期間"), upright->TextWidth("期間"));
}

}  // namespace
}  // namespace render
