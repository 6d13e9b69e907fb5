// Characters the chosen face lacks: drawn from the face that has them, in the same cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/font.h"
#include "platform/text/font_source.h"
#include "platform/text/freetype_face.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/realized_font.h"
#include "tests/same_glyph_bitmap.h"

namespace text {
namespace {

constexpr char kWindowFont[] = "ＭＳ Ｐゴシック";
// Unassigned in Unicode, so no installed face has them; the second is in a full-width block.
constexpr char kNoFaceHasIt[] = "\u0378";
constexpr char kNoFaceHasItFullWidth[] = "\u3097";

HFONT Font(const std::string& name, int32_t height) {
  LogFont description;
  description.FaceName = name;
  description.Height = height;
  return CreateFontIndirect(description);
}

std::vector<PlacedGlyph> Glyphs(const HFONT& font, std::string_view text) {
  const std::span<const PlacedGlyph> glyphs = font->Layout(text);
  return {glyphs.begin(), glyphs.end()};
}

// A character the window face lacks, and the face that has it.
struct Missing {
  const char* Character;
  const char* Family;
};

void PrintTo(const Missing& missing, std::ostream* out) {
  *out << missing.Character << " from " << missing.Family;
}

class Fallback : public testing::TestWithParam<Missing> {};

// At a negative height the em is the height itself, in the window face and the other alike.
TEST_P(Fallback, DrawsTheOtherFacesGlyphAtTheSameEmOnTheSameBaseline) {
  const HFONT window = Font(kWindowFont, -40);
  const HFONT other = Font(GetParam().Family, -40);
  ASSERT_EQ(other->FamilyName(), GetParam().Family) << "not installed";
  const std::string text = std::string("Time: ") + GetParam().Character;
  const std::vector<PlacedGlyph> drawn = Glyphs(window, text);
  const std::vector<PlacedGlyph> prefix = Glyphs(window, "Time: ");
  const std::vector<PlacedGlyph> alone = Glyphs(other, GetParam().Character);
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(drawn.size(), prefix.size() + 1);
  // The characters the window face has are drawn as without the other one.
  for (size_t i = 0; i < prefix.size(); ++i) {
    EXPECT_EQ(drawn[i].Left, prefix[i].Left) << i;
    EXPECT_EQ(drawn[i].Top, prefix[i].Top) << i;
    EXPECT_TRUE(text_test::SameGlyphBitmap(drawn[i], prefix[i])) << i;
  }
  const PlacedGlyph& filled = drawn.back();
  EXPECT_TRUE(text_test::SameGlyphBitmap(filled, alone[0]));
  EXPECT_EQ(filled.Left, window->TextWidth("Time: ") + alone[0].Left);
  EXPECT_EQ(filled.Top - window->Ascent(), alone[0].Top - other->Ascent());
  EXPECT_EQ(window->TextWidth(text),
            window->TextWidth("Time: ") + other->TextWidth(GetParam().Character));
}

TEST_P(Fallback, ServesTheVerticalVariantToo) {
  const HFONT vertical = Font(std::string("@") + kWindowFont, -40);
  // A full-width character lies on its side, and so would its box.
  for (const char* missing : {kNoFaceHasIt, kNoFaceHasItFullWidth}) {
    const std::vector<PlacedGlyph> box = Glyphs(vertical, missing);
    const std::vector<PlacedGlyph> drawn = Glyphs(vertical, GetParam().Character);
    ASSERT_EQ(box.size(), 1u);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FALSE(text_test::SameGlyphBitmap(drawn[0], box[0]));
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, Fallback,
                         testing::Values(Missing{"۷", "DejaVu Sans"},
                                         Missing{"时", "WenQuanYi Micro Hei"}),
                         [](const testing::TestParamInfo<Missing>& info) {
                           std::string name = info.param.Family;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

TEST(FallbackNone, LeavesTheWindowFacesBoxWhereNoFaceHasTheCharacter) {
  LogFont description;
  description.FaceName = kWindowFont;
  description.Height = -40;
  // The window face's own .notdef, drawn by its own glyph cache, apart from any other face.
  std::string problem;
  const std::unique_ptr<FreeTypeFace> face =
      FreeTypeFace::Open(FindFaces(description).Candidates, description.Height, problem);
  ASSERT_TRUE(face) << problem;
  GlyphCache cache(*face);
  const PlacedGlyph& box = cache.Glyph(0, 0);
  ASSERT_GT(box.Width * box.Height, 0) << "the window face's .notdef draws nothing";
  const HFONT window = CreateFontIndirect(description);
  const std::vector<PlacedGlyph> drawn = Glyphs(window, std::string("1") + kNoFaceHasIt);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(text_test::SameGlyphBitmap(drawn[1], box));
  EXPECT_EQ(drawn[1].Left, window->TextWidth("1") + box.Left);
  EXPECT_EQ(drawn[1].Top, face->Metrics().Ascent + box.Top);
}

}  // namespace
}  // namespace text
