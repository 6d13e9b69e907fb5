// Laying texts out: whole-pixel advances, the cell box, turned lines and vertical writing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text/east_asian_width.h"
#include "platform/text/font.h"
#include "platform/text/realized_font.h"

namespace text {
namespace {

constexpr char kWindowFont[] = "ＭＳ Ｐゴシック";

HFONT Font(std::string name, int32_t height, int32_t escapement) {
  LogFont description;
  description.FaceName = std::move(name);
  description.Height = height;
  description.Escapement = escapement;
  return CreateFontIndirect(description);
}

TEST(FullWidth, CoversTheWideBlocksToTheirEdges) {
  const std::pair<uint32_t, bool> cases[] = {
      {'1', false},    {'!', false},    {0xFF01, true},  {0x3088, true},   {0x5DE5, true},
      {0x10FF, false}, {0x1100, true},  {0x115F, true},  {0x1160, false},  {0x3000, true},
      {0xFF60, true},  {0xFF61, false}, {0x3FFFD, true}, {0x3FFFE, false}, {0, false},
  };
  for (const auto& [codepoint, wide] : cases) EXPECT_EQ(IsFullWidth(codepoint), wide) << codepoint;
}

TEST(TextWidth, IsTheSumOfWholePixelAdvances) {
  for (const int32_t height : {55, 28, 30, 60, -53, -107}) {
    const HFONT font = Font(kWindowFont, height, 0);
    const int one = font->TextWidth("1");
    EXPECT_GT(one, 0) << height;
    EXPECT_EQ(font->TextWidth("11"), 2 * one) << height;
    EXPECT_EQ(font->TextWidth("15"), one + font->TextWidth("5")) << height;
    EXPECT_EQ(font->TextWidth("工房"), font->TextWidth("工") + font->TextWidth("房")) << height;
  }
}

TEST(TextWidth, DoesNotDependOnTheTurn) {
  EXPECT_EQ(Font(kWindowFont, 28, 450)->TextWidth("期間限定"),
            Font(kWindowFont, 28, 0)->TextWidth("期間限定"));
}

// Fonts of one file share a FreeType face; each must shape and rasterise at its own size even
// when the other was used last.
TEST(Layout, TwoSizesOfOneFaceUsedInTurnKeepTheirOwnSize) {
  const HFONT small = Font(kWindowFont, -21, 0);
  const HFONT large = Font(kWindowFont, -84, 0);
  const char* const texts[] = {"工", "房", "国", "語"};
  for (const char* text : texts) {
    // Full-width ideographs advance by the em, which a negative height gives.
    EXPECT_EQ(small->TextWidth(text), 21) << text;
    EXPECT_EQ(large->TextWidth(text), 84) << text;
  }
  const std::span<const PlacedGlyph> smallGlyph = small->Layout("館");
  const int smallHeight = smallGlyph.empty() ? 0 : smallGlyph[0].Height;
  const std::span<const PlacedGlyph> largeGlyph = large->Layout("館");
  ASSERT_EQ(largeGlyph.size(), 1u);
  EXPECT_GT(smallHeight, 15);
  EXPECT_LE(smallHeight, 21);
  EXPECT_GT(largeGlyph[0].Height, 60);
  EXPECT_LE(largeGlyph[0].Height, 84);
}

TEST(Layout, EmptyTextHasNoGlyphsAndNoWidth) {
  const HFONT font = Font(kWindowFont, 55, 0);
  EXPECT_TRUE(font->Layout("").empty());
  EXPECT_EQ(font->TextWidth(""), 0);
  EXPECT_TRUE(Font("@" + std::string(kWindowFont), 70, -1100)->Layout("").empty());
}

TEST(Layout, ASecondLayoutOfATextIsServedFromTheCache) {
  const HFONT font = Font(kWindowFont, 55, 0);
  const std::span<const PlacedGlyph> first = font->Layout("15");
  const std::span<const PlacedGlyph> second = font->Layout("15");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first.data(), second.data());
  EXPECT_EQ(first[0].Coverage, second[0].Coverage);
}

TEST(Layout, UprightGlyphsLieInTheirCells) {
  const HFONT font = Font(kWindowFont, 55, 0);
  const std::span<const PlacedGlyph> glyphs = font->Layout("15");
  ASSERT_EQ(glyphs.size(), 2u);
  const int one = font->TextWidth("1");
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const PlacedGlyph& glyph = glyphs[i];
    const int cellLeft = i == 0 ? 0 : one;
    EXPECT_GE(glyph.Left, cellLeft - 1);
    EXPECT_LE(glyph.Left + glyph.Width, cellLeft + font->TextWidth(i == 0 ? "1" : "5") + 1);
    // Digits stand on the baseline and reach most of the way up to the ascent.
    EXPECT_NEAR(glyph.Top + glyph.Height, font->Ascent(), 1);
    EXPECT_GT(glyph.Top, 0);
    EXPECT_LT(glyph.Top, font->Ascent() / 2);
  }
  EXPECT_GT(glyphs[1].Left, glyphs[0].Left);
}

// The centres of the glyphs' bitmaps, which move along the line.
std::vector<std::pair<double, double>> Centres(std::span<const PlacedGlyph> glyphs) {
  std::vector<std::pair<double, double>> centres;
  for (const PlacedGlyph& glyph : glyphs) {
    centres.emplace_back(glyph.Left + glyph.Width / 2.0, glyph.Top + glyph.Height / 2.0);
  }
  return centres;
}

TEST(Layout, ALineTurnedBy45DegreesRunsUpAndToTheRight) {
  const auto centres = Centres(Font(kWindowFont, 28, 450)->Layout("期間限定"));
  ASSERT_EQ(centres.size(), 4u);
  for (size_t i = 1; i < centres.size(); ++i) {
    EXPECT_GT(centres[i].first, centres[i - 1].first) << i;
    EXPECT_LT(centres[i].second, centres[i - 1].second) << i;
    // Both steps are the same length at 45 degrees.
    EXPECT_NEAR(centres[i].first - centres[i - 1].first, centres[i - 1].second - centres[i].second,
                3)
        << i;
  }
}

TEST(Layout, AVerticalLineTurnedBy110DegreesClockwiseRunsDownAndToTheLeft) {
  const auto centres = Centres(Font("@" + std::string(kWindowFont), 70, -1100)->Layout("よくでき"));
  ASSERT_EQ(centres.size(), 4u);
  for (size_t i = 1; i < centres.size(); ++i) {
    EXPECT_LT(centres[i].first, centres[i - 1].first) << i;
    EXPECT_GT(centres[i].second, centres[i - 1].second) << i;
  }
}

bool SameBitmap(const PlacedGlyph& first, const PlacedGlyph& second) {
  return first.Width == second.Width && first.Height == second.Height &&
         std::equal(first.Coverage, first.Coverage + first.Width * first.Height, second.Coverage);
}

// "一" is a flat stroke with no vertical form: upright it is wide, on its side it is tall.
TEST(Layout, AVerticalLineTurnedAQuarterClockwiseReadsStraightDownWithUprightCharacters) {
  const HFONT vertical = Font("@" + std::string(kWindowFont), 70, -900);
  const std::span<const PlacedGlyph> down = vertical->Layout("一一一");
  ASSERT_EQ(down.size(), 3u);
  for (size_t i = 0; i < down.size(); ++i) {
    EXPECT_TRUE(SameBitmap(down[i], Font(kWindowFont, 70, 0)->Layout("一")[0])) << i;
    EXPECT_EQ(down[i].Left, down[0].Left) << i;
    // Each column's centre lies on the middle of the turned cell, 35 pixels left of the origin.
    EXPECT_NEAR(down[i].Left + down[i].Width / 2.0, -35, 3) << i;
  }
  // Each ideograph advances by its vertical advance, the full em.
  const int em = static_cast<int>(std::lround(vertical->EmPixels()));
  EXPECT_EQ(down[1].Top - down[0].Top, em);
  EXPECT_EQ(down[2].Top - down[1].Top, em);
  EXPECT_EQ(vertical->TextWidth("一一一"), 3 * em);
  EXPECT_EQ(vertical->TextWidth("よくでき"),
            vertical->TextWidth("よく") + vertical->TextWidth("でき"));
}

TEST(Layout, AVerticalLineTurnedBy110DegreesLeansItsCharacters20DegreesClockwise) {
  const std::span<const PlacedGlyph> leaning =
      Font("@" + std::string(kWindowFont), 70, -1100)->Layout("一");
  const std::span<const PlacedGlyph> turned = Font(kWindowFont, 70, -200)->Layout("一");
  ASSERT_EQ(leaning.size(), 1u);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_TRUE(SameBitmap(leaning[0], turned[0]));
  // Turned clockwise, the stroke falls to the right: wider than tall, but no longer flat.
  EXPECT_GT(leaning[0].Width, leaning[0].Height);
  EXPECT_GT(leaning[0].Height, 15);
}

TEST(Layout, VerticalWritingUsesTheVerticalFormOfTheExclamationMark) {
  const std::span<const PlacedGlyph> down =
      Font("@" + std::string(kWindowFont), 70, -900)->Layout("！");
  const std::span<const PlacedGlyph> across = Font(kWindowFont, 70, 0)->Layout("！");
  ASSERT_EQ(down.size(), 1u);
  ASSERT_EQ(across.size(), 1u);
  EXPECT_FALSE(SameBitmap(down[0], across[0]));
}

TEST(Layout, InVerticalWritingHalfWidthCharactersStayAlongTheLine) {
  const HFONT vertical = Font("@" + std::string(kWindowFont), 55, 0);
  const HFONT horizontal = Font(kWindowFont, 55, 0);
  EXPECT_EQ(vertical->TextWidth("15"), horizontal->TextWidth("15"));
  const std::span<const PlacedGlyph> mixed = vertical->Layout("15");
  const std::span<const PlacedGlyph> plain = horizontal->Layout("15");
  ASSERT_EQ(mixed.size(), plain.size());
  for (size_t i = 0; i < mixed.size(); ++i) {
    EXPECT_EQ(mixed[i].Left, plain[i].Left);
    EXPECT_EQ(mixed[i].Top, plain[i].Top);
  }
}

}  // namespace
}  // namespace text
