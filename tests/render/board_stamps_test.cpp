// The stamped board against the board drawn shape by shape: the same pixels for every theme, over
// every earlier screen, and the same settings left for the screens that follow it.
#include "render/board_stamps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "render/board_picture.h"
#include "render/completion_screen.h"
#include "render/title_screen.h"
#include "render_test_support.h"

namespace {

using render_test::LoadedTheme;
using render_test::Picture;

// Reading order shifted by `shift`: over the sixteen shifts every number lands on every cell.
core::Puzzle ShiftedPuzzle(int shift) {
  core::Puzzle puzzle;
  for (int column = 1; column <= core::BoardSize; ++column) {
    for (int row = 1; row <= core::BoardSize; ++row)
      puzzle.Board[column][row] = (4 * (row - 1) + column - 1 + shift) % 16 + 1;
  }
  return puzzle;
}

// The first pixels that differ, as text; empty when the pictures are equal.
std::string Differences(const graphics::TBitmap& actual, const graphics::TBitmap& expected) {
  std::string text;
  int count = 0;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (actual.Pixel(x, y) == expected.Pixel(x, y)) continue;
      if (++count <= 5) {
        text += "(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                std::to_string(actual.Pixel(x, y)) + " not " +
                std::to_string(expected.Pixel(x, y)) + "; ";
      }
    }
  }
  return count == 0 ? text : text + std::to_string(count) + " pixels differ";
}

using Step = std::function<void(graphics::TCanvas&, const render::Theme&)>;

void Board(graphics::TCanvas& canvas, const render::Theme& theme, const core::Puzzle& puzzle,
           bool stamped) {
  if (stamped) {
    render::DrawBoard(canvas, puzzle, theme.Palette);
  } else {
    render::DrawBoardByShapes(canvas, puzzle, theme.Palette);
  }
}

void Title(graphics::TCanvas& canvas, const render::Theme& theme) {
  render::DrawTitleScreen(canvas, render_test::PictureWidth, render_test::WindowFontName, theme);
}

void Completion(graphics::TCanvas& canvas, const render::Theme& theme) {
  render::DrawCompletionOverlay(canvas, 420, 420, theme.Palette, 0.25, 0.2524);
}

// Whatever the canvas settings the board leaves, this shows them: the pen's place, width and
// colour, the brush, and the font's height and colour.
void UseSettingsLeft(graphics::TCanvas& canvas, const render::Theme&) {
  canvas.LineTo(300, 410);
  canvas.TextOut(40, 40, "8");
  canvas.RoundRect(60, 300, 160, 380, 20, 20);
}

class StampedBoard : public ::testing::TestWithParam<int32_t> {};

TEST_P(StampedBoard, StampsServeTheWindowFont) {
  Picture picture;
  EXPECT_TRUE(render::DrawBoardFromStamps(picture.Canvas, render_test::ScrambledPuzzle(),
                                          LoadedTheme(GetParam()).Palette));
}

// The game's screens in the order a game shows them, each compared after it is drawn.
TEST_P(StampedBoard, MatchesShapesThroughAGame) {
  const render::Theme theme = LoadedTheme(GetParam());
  Picture stamped;
  Picture shapes;
  const auto both = [&](const std::string& what, const std::function<void(Picture&, bool)>& step) {
    step(stamped, true);
    step(shapes, false);
    EXPECT_EQ(Differences(stamped.Bitmap, shapes.Bitmap), "") << what;
  };
  const auto screen = [&](const Step& draw) {
    return [&theme, draw](Picture& picture, bool) { draw(picture.Canvas, theme); };
  };
  const auto board = [&theme](const core::Puzzle& puzzle) {
    return [&theme, puzzle](Picture& picture, bool stampedPath) {
      Board(picture.Canvas, theme, puzzle, stampedPath);
    };
  };
  both("title", screen(Title));
  both("board over the title", board(render_test::ScrambledPuzzle()));
  both("settings the board leaves", screen(UseSettingsLeft));
  for (int shift = 0; shift < 16; ++shift)
    both("board shifted by " + std::to_string(shift), board(ShiftedPuzzle(shift)));
  both("solved board", board(render_test::ReadingOrderPuzzle()));
  both("completion over the board", screen(Completion));
  both("board over the completion", board(render_test::ScrambledPuzzle()));
  both("title over the board", screen(Title));
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, StampedBoard, ::testing::Values(0, 1, 2, 3));

TEST(StampedBoardLimits, OtherSizesAndValuesAreLeftToTheShapes) {
  graphics::TBitmap small(100, 100);
  const render::ThemePalette palette = LoadedTheme(0).Palette;
  EXPECT_FALSE(
      render::DrawBoardFromStamps(small.Canvas(), render_test::ScrambledPuzzle(), palette));
  Picture picture;
  core::Puzzle odd = render_test::ScrambledPuzzle();
  odd.Board[3][2] = 17;
  EXPECT_FALSE(render::DrawBoardFromStamps(picture.Canvas, odd, palette));
  EXPECT_EQ(picture.Canvas.TakeChangedRect(), graphics::TRect{});
}

// A redraw of the same board writes nothing; a move rewrites no more than the two tiles it changed.
TEST(StampedBoardChanges, AMoveChangesItsTwoTiles) {
  Picture picture;
  const render::ThemePalette palette = LoadedTheme(2).Palette;
  core::Puzzle puzzle = render_test::ScrambledPuzzle();
  render::DrawBoard(picture.Canvas, puzzle, palette);
  picture.Canvas.TakeChangedRect();
  render::DrawBoard(picture.Canvas, puzzle, palette);
  EXPECT_EQ(picture.Canvas.TakeChangedRect(), graphics::TRect{});
  // The gap is at (2, 3); the tile on its left moves right.
  std::swap(puzzle.Board[1][3], puzzle.Board[2][3]);
  render::DrawBoard(picture.Canvas, puzzle, palette);
  const graphics::TRect changed = picture.Canvas.TakeChangedRect();
  EXPECT_FALSE(changed.Empty());
  EXPECT_GE(changed.Left, render::TileStart(1));
  EXPECT_GE(changed.Top, render::TileStart(3));
  EXPECT_LE(changed.Right, render::TileStart(2) + render::TileSide);
  EXPECT_LE(changed.Bottom, render::TileStart(3) + render::TileSide);
}

}  // namespace
