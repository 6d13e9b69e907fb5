// Text output through a fixed fake font: placement, coverage blending, clipping, the brush box.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/text/realized_font.h"
#include "tests/platform/canvas_test_support.h"

namespace graphics {
namespace {

// Writes text through a fake font whose single glyph has known coverages, so the exact colour of
// each touched pixel can be worked out by hand. The fixture installs that font with a clear brush,
// and tests that want the background box set a brush colour, which makes the brush solid. Glyph
// pixels lie at the text's origin plus (2, 3), while the box starts at the origin itself. The last
// test uses a real font and therefore checks only bounds and a minimum of ink.
constexpr TColor kPaper = RGB(200, 100, 0);
constexpr TColor kInk = RGB(0, 100, 255);
constexpr TColor kBox = RGB(30, 60, 90);

// One 3 x 2 glyph, coverages 0, 128, 255 / 255, 64, 0, placed at (2, 3) from the text's origin,
// whatever the text; each character advances 5 pixels in a cell 10 high.
class FakeFont : public text::RealizedFont {
 public:
  explicit FakeFont(int escapement) {
    description_.Escapement = escapement;
    // The glyph points into coverage_, which is already filled when the constructor body runs.
    // That vector must not be resized afterwards, and a copied font would still point into the
    // original's.
    glyphs_.push_back({2, 3, 3, 2, 3, coverage_.data()});
  }
  const text::LogFont& Description() const override { return description_; }
  int CellHeight() const override { return 10; }
  int Ascent() const override { return 8; }
  int TextWidth(std::string_view utf8) const override { return 5 * static_cast<int>(utf8.size()); }
  // The span refers to glyphs_ and is valid only as long as the font lives.
  std::span<const text::PlacedGlyph> Layout(std::string_view) const override { return glyphs_; }
  std::string FamilyName() const override { return "Fake"; }
  double EmPixels() const override { return 8; }

 private:
  text::LogFont description_;
  std::vector<uint8_t> coverage_ = {0, 128, 255, 255, 64, 0};
  std::vector<text::PlacedGlyph> glyphs_;
};

class TextOutTest : public ::testing::Test {
 protected:
  TextOutTest() : bitmap_(24, 20), canvas_(bitmap_.Canvas()) {
    test::PaintAll(bitmap_, kPaper);
    canvas_.Brush.SetStyle(TBrushStyle::bsClear);
    canvas_.Font.SetColor(kInk);
    UseFont(0);
  }

  void UseFont(int escapement) { canvas_.Font.SetHandle(std::make_shared<FakeFont>(escapement)); }

  int Count(TColor color) const { return test::CountPixels(bitmap_, color); }

  TBitmap bitmap_;
  TCanvas& canvas_;
};

TEST_F(TextOutTest, BlendsEachCoverageInTheFontColourAtTheGlyphsPlace) {
  canvas_.TextOut(10, 12, "A");
  // Half coverage: each channel (ink x 128 + paper x 127) / 255, rounded.
  const TColor half = RGB(100, 100, 128);
  // Quarter coverage: (ink x 64 + paper x 191) / 255.
  const TColor quarter = RGB(150, 100, 64);
  // The glyph's corner is (10 + 2, 12 + 3); its coverage is 0 there.
  EXPECT_EQ(bitmap_.Pixel(12, 15), kPaper);
  // Red is 200 x 127 / 255 = 99.6, expected as 100, so a blend that truncated would fail.
  EXPECT_EQ(bitmap_.Pixel(13, 15), half);
  EXPECT_EQ(bitmap_.Pixel(14, 15), kInk);
  EXPECT_EQ(bitmap_.Pixel(12, 16), kInk);
  EXPECT_EQ(bitmap_.Pixel(13, 16), quarter);
  EXPECT_EQ(bitmap_.Pixel(14, 16), kPaper);
  // Two of the six glyph pixels have coverage 0, which leaves four changed.
  EXPECT_EQ(Count(kPaper), 24 * 20 - 4);
}

TEST_F(TextOutTest, ClipsGlyphsAtEveryEdge) {
  canvas_.TextOut(-3, -4, "A");   // glyph columns -1 to 1, rows -1 and 0
  canvas_.TextOut(20, 16, "A");   // columns 22 to 24, rows 19 and 20
  // Adding the glyph's offset of 2 or 3 to this origin would overflow an int.
  canvas_.TextOut(INT_MAX, INT_MAX, "A");
  canvas_.TextOut(INT_MIN, INT_MIN, "A");
  // Only the glyph's lower row is on the bitmap, and its first column is cut off, so coverage 64
  // lands at column 0.
  EXPECT_EQ(bitmap_.Pixel(0, 0), RGB(150, 100, 64));
  EXPECT_EQ(bitmap_.Pixel(1, 0), kPaper);
  EXPECT_EQ(bitmap_.Pixel(22, 19), kPaper);
  // Here the upper row survives, with coverage 128 on the last column.
  EXPECT_EQ(bitmap_.Pixel(23, 19), RGB(100, 100, 128));
  EXPECT_EQ(Count(kPaper), 24 * 20 - 2);
}

TEST_F(TextOutTest, SolidBrushPaintsTheCellBoxFirstForUprightText) {
  canvas_.Brush.SetColor(kBox);
  canvas_.TextOut(4, 5, "AB");  // box x 4 to 13, y 5 to 14
  EXPECT_EQ(bitmap_.Pixel(4, 5), kBox);
  EXPECT_EQ(bitmap_.Pixel(13, 14), kBox);
  EXPECT_EQ(bitmap_.Pixel(14, 14), kPaper);
  EXPECT_EQ(bitmap_.Pixel(13, 15), kPaper);
  EXPECT_EQ(bitmap_.Pixel(8, 8), kInk);
  // The box is 2 characters x 5 wide and 10 high. The four glyph pixels with coverage lie inside
  // it; the two with coverage 0 keep the box colour.
  EXPECT_EQ(Count(kBox), 10 * 10 - 4);
}

TEST_F(TextOutTest, TurnedTextGetsNoBoxAndClearBrushNone) {
  canvas_.TextOut(4, 5, "AB");
  UseFont(450);
  canvas_.Brush.SetColor(kBox);
  canvas_.TextOut(4, 5, "AB");
  // One count covers both cases: upright text with a clear brush, then turned text with a solid
  // one.
  EXPECT_EQ(Count(kBox), 0);
}

TEST_F(TextOutTest, ReportsEachTextAsAChange) {
  int changes = 0;
  canvas_.OnChange = [&changes] { ++changes; };
  canvas_.TextOut(4, 5, "A");
  // Starts far right of the 24-pixel bitmap and paints nothing, yet still counts as a change.
  canvas_.TextOut(400, 5, "A");
  EXPECT_EQ(changes, 2);
}

TEST_F(TextOutTest, MeasuresThroughTheFontHandle) {
  EXPECT_EQ(canvas_.TextWidth("abc"), 15);
  EXPECT_EQ(canvas_.TextHeight("abc"), 10);
}

// The real window font, end to end: solid strokes in the font colour, all inside the text's cells.
TEST(TextOutWindowFont, InksOnlyInsideTheCellBoxOfUprightText) {
  TBitmap bitmap(120, 60);
  test::PaintAll(bitmap, kPaper);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font.SetName("ＭＳ Ｐゴシック");
  canvas.Font.SetHeight(28);
  canvas.Font.SetColor(kInk);
  canvas.Brush.SetStyle(TBrushStyle::bsClear);
  const int width = canvas.TextWidth("HH");
  const int height = canvas.TextHeight("HH");
  ASSERT_GT(width, 0);
  // A positive height is the cell height, so the text measures exactly what was asked for.
  ASSERT_EQ(height, 28);
  canvas.TextOut(20, 10, "HH");
  // Counts only fully covered pixels; blended edges have other colours.
  EXPECT_GT(test::CountPixels(bitmap, kInk), 20);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const bool inBox = x >= 20 && x < 20 + width && y >= 10 && y < 10 + height;
      if (inBox) continue;
      ASSERT_EQ(bitmap.Pixel(x, y), kPaper) << "at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace graphics
