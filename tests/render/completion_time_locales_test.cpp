// The completion time in players' own locales: every character drawn, embossed at its points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/font.h"
#include "platform/text/realized_font.h"
#include "render/board_picture.h"
#include "render/completion_screen.h"
#include "render/title_screen.h"
#include "render_test_support.h"
#include "tests/same_glyph_bitmap.h"

namespace {

using graphics::TColor;
using render::BrownLight;
using render_test::Picture;

// A long time format's text for 3 minutes 27 seconds, as glibc's locale gives it, and the faces
// that draw it: the window font's, and those that have what it lacks.
struct LocaleCase {
  const char* Locale;
  const char* TimeText;
  std::vector<std::string> Faces;
};

const LocaleCase kLocales[] = {
    {"ja_JP", "0:03:27", {"IPAPGothic"}},
    // %OH:%OM:%OS, in Persian digits.
    {"fa_IR", "۰۰:۰۳:۲۷", {"IPAPGothic", "DejaVu Sans"}},
    // 时 is simplified Chinese; 分 and 秒 the Japanese face has.
    {"zh_CN", "00时03分27秒", {"IPAPGothic", "WenQuanYi Micro Hei"}},
    {"ar_SA", " 0:03:27", {"IPAPGothic"}},
};

void PrintTo(const LocaleCase& locale, std::ostream* out) { *out << locale.Locale; }

class LocaleClock : public render_test::ScriptedClock {
 public:
  explicit LocaleClock(std::string text) : text_(std::move(text)) {}
  std::string LongTimeText(double) override { return text_; }

 private:
  std::string text_;
};

text::HFONT FontOf(const std::string& faceName, int32_t height) {
  text::LogFont description;
  description.FaceName = faceName;
  description.Height = height;
  return text::CreateFontIndirect(description);
}

class CompletionTimeInLocale : public testing::TestWithParam<LocaleCase> {
 protected:
  CompletionTimeInLocale() : clock_(GetParam().TimeText) { rtl::SetLocalClock(clock_); }
  ~CompletionTimeInLocale() override { rtl::SetLocalClock(rtl::SystemClock()); }

  LocaleClock clock_;
};

TEST_P(CompletionTimeInLocale, TheFacesThatDrawItAreInstalled) {
  for (const std::string& face : GetParam().Faces) {
    EXPECT_EQ(FontOf(face, 30)->FamilyName(), face)
        << "not installed: scripts/install-deps.sh test brings it";
  }
}

TEST_P(CompletionTimeInLocale, DrawsNoBoxWhereTheWindowFaceLacksACharacter) {
  const text::HFONT font = FontOf(render_test::WindowFontName, 30);
  // U+0378 is unassigned: no face has it, and the window face draws its .notdef box for it.
  const std::vector<text::PlacedGlyph> box(font->Layout("\u0378").begin(),
                                           font->Layout("\u0378").end());
  ASSERT_EQ(box.size(), 1u);
  const std::string timeText = render::ElapsedTimeText(0.5, 0.5 + 207.0 / 86400.0);
  ASSERT_EQ(timeText, std::string("Time: ") + GetParam().TimeText);
  const auto glyphs = font->Layout(timeText);
  EXPECT_FALSE(glyphs.empty());
  for (size_t i = 0; i < glyphs.size(); ++i)
    EXPECT_FALSE(text_test::SameGlyphBitmap(glyphs[i], box[0])) << i;
}

TEST_P(CompletionTimeInLocale, IsEmbossedInDarkAndBrownLightAtItsFixedPoints) {
  render::Theme theme;
  render::SelectThemeColors(theme, 0);
  Picture picture;
  render::DrawBoard(picture.Canvas, render_test::ReadingOrderPuzzle(), theme.Palette);
  render::DrawCompletionOverlay(picture.Canvas, 420, 420, theme.Palette, 0.5,
                                0.5 + 207.0 / 86400.0);
  Picture expected;
  render::DrawBoard(expected.Canvas, render_test::ReadingOrderPuzzle(), theme.Palette);
  const std::string timeText = std::string("Time: ") + GetParam().TimeText;
  graphics::TCanvas& canvas = expected.Canvas;
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  canvas.Font.SetHeight(30);
  canvas.Font.SetColor(theme.Palette.Dark);
  canvas.TextOut(14, 368, timeText);
  canvas.TextOut(16, 371, timeText);
  canvas.Font.SetColor(BrownLight);
  canvas.TextOut(15, 370, timeText);
  // Left of x 160 and below y 360 neither the rosette nor the congratulation reaches.
  int differing = 0;
  for (int y = 360; y < 420; ++y) {
    for (int x = 0; x <= 160; ++x) differing += picture.At(x, y) != expected.At(x, y);
  }
  EXPECT_EQ(differing, 0);
  // The brown light stays in the text's cells from (15, 370).
  const render_test::PixelBox light =
      render_test::BoxOfColour(picture.Bitmap, BrownLight, {0, 360, 160, 419});
  ASSERT_FALSE(light.Empty());
  EXPECT_GE(light.Left, 15);
  EXPECT_GE(light.Top, 370);
  EXPECT_LT(light.Bottom, 370 + canvas.Font.Handle()->CellHeight());
}

INSTANTIATE_TEST_SUITE_P(Locales, CompletionTimeInLocale, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                           return std::string(info.param.Locale);
                         });

}  // namespace
