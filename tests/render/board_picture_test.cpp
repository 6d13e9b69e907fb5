// The board picture: frame regions, tile bevels, blank gap, embossed copies, state left by screens.
#include "render/board_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <utility>

#include "platform/text/realized_font.h"
#include "render/completion_screen.h"
#include "render/title_screen.h"
#include "render_test_support.h"

namespace {

using graphics::TColor;
using render::Theme;
using render::ThemePalette;
using render_test::LoadedTheme;
using render_test::Picture;

// The colour the frame gives a pixel of its band (x < 11, y < 11, x > 509 or y > 409).
TColor ExpectedBandColour(int x, int y, const ThemePalette& palette) {
  const bool lowerLeftCut = x + y == 420 && x >= 1 && x <= 10 && y >= 410;
  const bool upperRightCut = x + y == 520 && x >= 510 && y >= 1 && y <= 10;
  if (lowerLeftCut || upperRightCut) return palette.Face;
  if ((x >= 510 && x + y > 520) || (y >= 410 && x + y > 420)) return palette.Dark;
  return palette.Light;
}

bool InBand(int x, int y) { return x < 11 || y < 11 || x > 509 || y > 409; }

// "Brenlow" is wider than its tile: it reaches into the gap on its left and the band on its right.
bool NearBrenlow(int x, int y) { return x >= 405 && y >= 130 && y <= 189; }

// Columns 1 to 5, rows 1 to 4: the tile of cell n covers 100n - 85 to 100n + 4.
bool InAnyTile(int x, int y) {
  const int column = (x + 85) / 100;
  const int row = (y + 85) / 100;
  return column >= 1 && column <= 5 && row >= 1 && row <= 4 && x <= 100 * column + 4 &&
         y <= 100 * row + 4;
}

void ExpectFrameBand(const Picture& picture, const ThemePalette& palette) {
  int wrong = 0;
  for (int y = 0; y < render_test::PictureHeight; ++y) {
    for (int x = 0; x < render_test::PictureWidth; ++x) {
      if (!InBand(x, y) || NearBrenlow(x, y)) continue;
      if (picture.At(x, y) != ExpectedBandColour(x, y, palette) && ++wrong <= 5) {
        ADD_FAILURE() << "band pixel (" << x << ", " << y << ") is " << std::hex
                      << picture.At(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

class BoardPicture : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override { theme_ = LoadedTheme(GetParam()); }
  const ThemePalette& palette() const { return theme_.Palette; }

  Theme theme_;
  Picture picture_;
};

TEST_P(BoardPicture, FrameBandIsLightAboveAndLeftDarkBelowAndRightWithTwoFaceCuts) {
  render::DrawBoard(picture_.Canvas, render_test::ReadingOrderPuzzle(), palette());
  ExpectFrameBand(picture_, palette());
  // The band is 11 pixels on the left and top, 10 on the right and bottom.
  EXPECT_EQ(picture_.At(10, 200), palette().Light);
  EXPECT_EQ(picture_.At(11, 200), palette().Face);
  EXPECT_EQ(picture_.At(509, 200), palette().Face);
  EXPECT_EQ(picture_.At(510, 200), palette().Dark);
  EXPECT_EQ(picture_.At(0, 419), palette().Light);
  EXPECT_EQ(picture_.At(519, 0), palette().Light);
  EXPECT_EQ(picture_.At(11, 410), palette().Dark);
  EXPECT_EQ(picture_.At(510, 11), palette().Dark);
  EXPECT_EQ(picture_.At(1, 419), palette().Face);
  EXPECT_EQ(picture_.At(10, 410), palette().Face);
  EXPECT_EQ(picture_.At(519, 1), palette().Face);
  EXPECT_EQ(picture_.At(510, 10), palette().Face);
}

TEST_P(BoardPicture, InnerAreaOutsideTilesIsFaceButForTwentyLoneDarkPixels) {
  render::DrawBoard(picture_.Canvas, render_test::ReadingOrderPuzzle(), palette());
  std::set<std::pair<int, int>> dark;
  int other = 0;
  for (int y = 11; y <= 409; ++y) {
    for (int x = 11; x <= 509; ++x) {
      if (InAnyTile(x, y) || NearBrenlow(x, y)) continue;
      const TColor colour = picture_.At(x, y);
      if (colour == palette().Dark) {
        dark.insert({x, y});
      } else if (colour != palette().Face && ++other <= 5) {
        ADD_FAILURE() << "inner pixel (" << x << ", " << y << ") is " << std::hex << colour;
      }
    }
  }
  std::set<std::pair<int, int>> expected;
  for (int column = 1; column <= 5; ++column) {
    for (int row = 1; row <= 4; ++row) expected.insert({100 * column - 85, 100 * row + 5});
  }
  EXPECT_EQ(dark.size(), 20u);
  EXPECT_EQ(dark, expected);
  EXPECT_EQ(other, 0);
}

enum class LabelRows { Skip, Check };

// Border pixels are light above the diagonal x + y = 100 (c + r) - 80 and dark on and below it.
// A text may reach sideways out of its label box, so text-bearing tiles skip the label's rows.
void ExpectTileBorder(const Picture& picture, const ThemePalette& palette, int column, int row,
                      LabelRows labelRows) {
  const int x1 = 100 * column - 85;
  const int y1 = 100 * row - 85;
  const int diagonal = 100 * (column + row) - 80;
  int wrong = 0;
  for (int y = y1; y <= y1 + 89; ++y) {
    if (labelRows == LabelRows::Skip && y >= y1 + 15 && y <= y1 + 74) continue;
    for (int x = x1; x <= x1 + 89; ++x) {
      const bool inner = x >= x1 + 13 && x <= x1 + 76 && y >= y1 + 13 && y <= y1 + 76;
      if (inner) continue;
      const TColor expected = x + y < diagonal ? palette.Light : palette.Dark;
      if (picture.At(x, y) != expected && ++wrong <= 3) {
        ADD_FAILURE() << "tile (" << column << ", " << row << ") pixel (" << x << ", " << y
                      << ") is " << std::hex << picture.At(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "tile (" << column << ", " << row << ")";
}

TEST_P(BoardPicture, EveryTileIsBevelledAlongItsDiagonalAroundAFaceSquare) {
  render::DrawBoard(picture_.Canvas, render_test::ScrambledPuzzle(), palette());
  for (int column = 1; column <= 5; ++column) {
    for (int row = 1; row <= 4; ++row) {
      ExpectTileBorder(picture_, palette(), column, row, LabelRows::Skip);
      // The inner square's corners lie outside the label box, where no text reaches.
      const int left = 100 * column - 72;
      const int top = 100 * row - 72;
      for (const auto& [x, y] : {std::pair{left, top}, std::pair{left + 63, top},
                                 std::pair{left, top + 63}, std::pair{left + 63, top + 63}}) {
        EXPECT_EQ(picture_.At(x, y), palette().Face) << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST_P(BoardPicture, GapIsABlankTile) {
  for (const core::Puzzle& puzzle :
       {render_test::ReadingOrderPuzzle(), render_test::ScrambledPuzzle()}) {
    render::DrawBoard(picture_.Canvas, puzzle, palette());
    const int column = puzzle.GapColumn;
    const int row = puzzle.GapRow;
    ExpectTileBorder(picture_, palette(), column, row, LabelRows::Check);
    int differing = 0;
    for (int y = 100 * row - 72; y <= 100 * row - 9; ++y) {
      for (int x = 100 * column - 72; x <= 100 * column - 9; ++x) {
        differing += picture_.At(x, y) != palette().Face;
      }
    }
    EXPECT_EQ(differing, 0) << "gap (" << column << ", " << row << ")";
  }
}

TEST_P(BoardPicture, NumbersAreDrawnOnTheirTiles) {
  // A tile carrying a number shows all three copies' colours inside its label box.
  render::DrawBoard(picture_.Canvas, render_test::ScrambledPuzzle(), palette());
  for (int column = 1; column <= 4; ++column) {
    for (int row = 1; row <= 4; ++row) {
      if (column == 2 && row == 3) continue;
      bool light = false;
      bool dark = false;
      for (int y = 100 * row - 70; y <= 100 * row - 11; ++y) {
        for (int x = 100 * column - 70; x <= 100 * column - 11; ++x) {
          light |= picture_.At(x, y) == palette().Light;
          dark |= picture_.At(x, y) == palette().Dark;
        }
      }
      EXPECT_TRUE(light && dark) << "cell (" << column << ", " << row << ")";
    }
  }
}

TEST_P(BoardPicture, RedrawAfterTitleOrCompletionScreenGivesTheSamePicture) {
  // Those screens leave a 4-pixel pen, a clear brush and maybe a turned font behind them.
  Picture fresh;
  render::DrawBoard(fresh.Canvas, render_test::ScrambledPuzzle(), palette());

  render::DrawTitleScreen(picture_.Canvas, render_test::PictureWidth, render_test::WindowFontName,
                          theme_);
  ASSERT_EQ(picture_.Canvas.Brush.Style(), graphics::TBrushStyle::bsClear);
  render::DrawBoard(picture_.Canvas, render_test::ScrambledPuzzle(), palette());
  ExpectFrameBand(picture_, palette());
  EXPECT_TRUE(std::equal(fresh.Bitmap.Pixels(), fresh.Bitmap.Pixels() + 520 * 420,
                         picture_.Bitmap.Pixels()))
      << "after the title screen";

  render_test::ScriptedSources sources;
  render::DrawCompletionOverlay(picture_.Canvas, 420, 420, palette(), 0.25, 0.2524);
  ASSERT_EQ(picture_.Canvas.Pen.Width(), 4);
  ASSERT_EQ(picture_.Canvas.Brush.Style(), graphics::TBrushStyle::bsClear);
  render::DrawBoard(picture_.Canvas, render_test::ScrambledPuzzle(), palette());
  ExpectFrameBand(picture_, palette());
  EXPECT_TRUE(std::equal(fresh.Bitmap.Pixels(), fresh.Bitmap.Pixels() + 520 * 420,
                         picture_.Bitmap.Pixels()))
      << "after the completion screen";
  EXPECT_EQ(picture_.Canvas.Pen.Width(), 1);
}

// Half of a whole number, truncated toward zero: -41 gives -20, where flooring would give -21.
int HalfTowardZero(int n) { return n >= 0 ? n / 2 : -(-n / 2); }

struct CellCase {
  int32_t Column;
  int32_t Row;
  int32_t Height;
  const char* Text;
};

// The tile and the three copies of its text drawn by hand where they belong: centred in the
// 60-pixel label box by the measured extent, offset 2 above height 30 and 1 up to it.
void DrawCellByHand(Picture& picture, const ThemePalette& palette, const CellCase& cell) {
  render::DrawTile(picture.Canvas, palette, cell.Column, cell.Row);
  graphics::TCanvas& canvas = picture.Canvas;
  canvas.Font.SetHeight(cell.Height);
  const int x = 100 * cell.Column - 70 + HalfTowardZero(60 - canvas.TextWidth(cell.Text));
  const int y = 100 * cell.Row - 70 + HalfTowardZero(60 - canvas.TextHeight(cell.Text));
  const int d = cell.Height > 30 ? 2 : 1;
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  const std::pair<int, TColor> copies[] = {
      {-d, palette.Dark}, {d, palette.Light}, {0, palette.Face}};
  for (const auto& [offset, colour] : copies) {
    canvas.Font.SetColor(colour);
    canvas.TextOut(x + offset, y + offset, cell.Text);
  }
}

TEST(Cell, CarriesItsTextEmbossedAndCentredInItsLabelBox) {
  const ThemePalette palette = LoadedTheme(0).Palette;
  const core::Puzzle puzzle = render_test::ScrambledPuzzle();
  const CellCase cases[] = {
      {5, 1, 28, "Start"}, {5, 2, 28, "Brenlow"}, {5, 3, 28, "工房"}, {5, 4, 30, "End"},
      {1, 1, 55, "12"},    {4, 4, 55, "8"},       {2, 2, 55, "15"},
  };
  // "Brenlow" overhangs its box by an odd width, where truncation (x = 410 with the window's face,
  // 101 wide) and flooring (409) part.
  Picture measure;
  measure.Canvas.Font.SetHeight(28);
  const int brenlowWidth = measure.Canvas.TextWidth("Brenlow");
  ASSERT_GT(brenlowWidth, 60);
  ASSERT_EQ(brenlowWidth % 2, 1);
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.Text);
    Picture drawn;
    render::DrawCell(drawn.Canvas, puzzle, palette, c.Column, c.Row);
    Picture byHand;
    DrawCellByHand(byHand, palette, c);
    EXPECT_TRUE(render_test::SamePicture(drawn, byHand));
  }
}

TEST(Cell, TheMarkerIsEmbossedAndCentredInTheGap) {
  const ThemePalette palette = LoadedTheme(2).Palette;
  Picture drawn;
  render::DrawTile(drawn.Canvas, palette, 2, 3);
  render::DrawCellText(drawn.Canvas, palette, 2, 3, 60, "*");
  Picture byHand;
  DrawCellByHand(byHand, palette, {2, 3, 60, "*"});
  EXPECT_TRUE(render_test::SamePicture(drawn, byHand));
}

INSTANTIATE_TEST_SUITE_P(AllThemes, BoardPicture, ::testing::Values(0, 1, 2, 3));

// A font whose every text is the same few single full pixels, so each copy of an embossed text
// shows exactly where it was drawn.
class DotFont : public text::RealizedFont {
 public:
  explicit DotFont(std::vector<std::pair<int, int>> dots, int32_t escapement = 0) {
    description_.Escapement = escapement;
    for (const auto& [x, y] : dots) glyphs_.push_back({x, y, 1, 1, 1, &full_});
  }
  const text::LogFont& Description() const override { return description_; }
  int CellHeight() const override { return 30; }
  int Ascent() const override { return 24; }
  int TextWidth(std::string_view) const override { return 30; }
  std::span<const text::PlacedGlyph> Layout(std::string_view) const override { return glyphs_; }
  std::string FamilyName() const override { return "Dots"; }
  double EmPixels() const override { return 30; }

 private:
  text::LogFont description_;
  uint8_t full_ = 255;
  std::vector<text::PlacedGlyph> glyphs_;
};

struct EmbossCase {
  int32_t Height;
  int Offset;
};

class EmbossedText : public ::testing::TestWithParam<EmbossCase> {};

TEST_P(EmbossedText, DrawsDarkUpLeftThenLightDownRightThenFaceOnTop) {
  const int d = GetParam().Offset;
  const ThemePalette palette = LoadedTheme(1).Palette;
  constexpr TColor background = 0x123456;
  Picture picture;
  picture.Canvas.Brush.SetColor(background);
  picture.Canvas.Pen.SetColor(background);
  picture.Canvas.Rectangle(0, 0, 520, 420);
  // Dots at (0, 0) and (2d, 2d): the light copy overlaps the dark one where the face copy does
  // not. Dots at (20, 0) and (20 + d, d): the face copy overlaps each of the others.
  picture.Canvas.Font.SetHandle(std::make_shared<DotFont>(
      std::vector<std::pair<int, int>>{{0, 0}, {2 * d, 2 * d}, {20, 0}, {20 + d, d}}));
  const int x = 100;
  const int y = 200;
  render::DrawEmbossedText(picture.Canvas, palette, "12", x, y, GetParam().Height);

  const std::pair<std::pair<int, int>, TColor> expected[] = {
      {{x - d, y - d}, palette.Dark},
      {{x, y}, palette.Face},
      {{x + d, y + d}, palette.Light},
      {{x + 2 * d, y + 2 * d}, palette.Face},
      {{x + 3 * d, y + 3 * d}, palette.Light},
      {{x + 20 - d, y - d}, palette.Dark},
      {{x + 20, y}, palette.Face},
      {{x + 20 + d, y + d}, palette.Face},
      {{x + 20 + 2 * d, y + 2 * d}, palette.Light},
  };
  for (const auto& [point, colour] : expected) {
    EXPECT_EQ(picture.At(point.first, point.second), colour)
        << "(" << point.first << ", " << point.second << ")";
  }
  // Nothing else is painted: the brush was made clear, so no box lies behind the copies.
  int painted = 0;
  for (int py = 0; py < 420; ++py) {
    for (int px = 0; px < 520; ++px) painted += picture.At(px, py) != background;
  }
  EXPECT_EQ(painted, 9);
  EXPECT_EQ(picture.Canvas.Brush.Style(), graphics::TBrushStyle::bsClear);
  EXPECT_EQ(picture.Canvas.Font.Color(), palette.Face);
}

// Offset 2 above height 30, 1 at 30 and below: numbers (55) and the marker (60) against "End"
// (30) and the other side labels (28).
INSTANTIATE_TEST_SUITE_P(Heights, EmbossedText,
                         ::testing::Values(EmbossCase{60, 2}, EmbossCase{55, 2}, EmbossCase{31, 2},
                                           EmbossCase{30, 1}, EmbossCase{28, 1}));

TEST(CellText, SetsTheHeightAndMakesTheFontUpright) {
  Picture picture;
  const ThemePalette palette = LoadedTheme(0).Palette;
  // As the title screen's band leaves it: height 28, turned by 45 degrees.
  picture.Canvas.Font.SetHeight(28);
  picture.Canvas.Font.SetHandle(
      std::make_shared<DotFont>(std::vector<std::pair<int, int>>{{0, 0}}, 450));
  render::DrawCellText(picture.Canvas, palette, 4, 4, 60, "*");
  EXPECT_EQ(picture.Canvas.Font.Height(), 60);
  EXPECT_EQ(picture.Canvas.Font.Handle()->Description().Escapement, 0);
  EXPECT_EQ(picture.Canvas.Font.Handle()->Description().Height, 60);
}

}  // namespace
