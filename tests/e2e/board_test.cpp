// The board after Start: its picture, the moves a click makes, and the clicks that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "real_game_fixture.h"
#include "x_client.h"

namespace e2e {
namespace {

using Board = BoardTest;

TEST_F(Board, FrameAndTwentyTilesAreInTheThemesColours) {
  const Picture& board = *board_;
  SCOPED_TRACE(std::string("theme ") + theme_.Name);
  EXPECT_EQ(Describe(board.At(2, 2)), Describe(theme_.Light)) << "top-left band";
  EXPECT_EQ(Describe(board.At(0, 419)), Describe(theme_.Light)) << "lower-left corner";
  EXPECT_EQ(Describe(board.At(515, 415)), Describe(theme_.Dark)) << "lower-right band";
  // (0, 419) sums to 419 and is still Light, while (5, 415) sums to 420 and is already Face, so
  // the two probes lie on either side of the diagonal cut.
  EXPECT_EQ(Describe(board.At(5, 415)), Describe(theme_.Face)) << "cut at x + y = 420";
  EXPECT_EQ(Describe(board.At(12, 12)), Describe(theme_.Face)) << "inner area";
  for (int column = 1; column <= 5; ++column) {
    for (int row = 1; row <= 4; ++row) {
      SCOPED_TRACE("tile (" + std::to_string(column) + ", " + std::to_string(row) + ")");
      // Tile 1 covers 15 to 104: left + 89 is its last pixel, left + 13 = 28 the first of its
      // inner square, left - 1 = 14 the frame beside it and top + 90 = 105 the row just under it.
      const int left = 100 * column - 85;
      const int top = 100 * row - 85;
      EXPECT_EQ(Describe(board.At(left, top)), Describe(theme_.Light)) << "upper-left corner";
      EXPECT_EQ(Describe(board.At(left + 89, top + 89)), Describe(theme_.Dark)) << "lower-right corner";
      EXPECT_EQ(Describe(board.At(left + 13, top + 13)), Describe(theme_.Face)) << "inner square";
      EXPECT_EQ(Describe(board.At(left - 1, top)), Describe(theme_.Face)) << "frame left of the tile";
      EXPECT_EQ(Describe(board.At(left, top + 90)), Describe(theme_.Dark)) << "the diagonal's stray first pixel";
    }
  }
  EXPECT_EQ(BlankCells(board, theme_.Face).size(), 1u) << "one gap, every other tile numbered";
}

enum class Line { Row, Column };

// The tile farthest from the gap along its row or column: a click there moves two or three tiles.
Cell FarthestAlong(Cell gap, Line line) {
  // Going to the far end of the line keeps the distance at two or more: a gap in column 1 gives 4,
  // three away, and one in column 3 gives 1, two away.
  if (line == Line::Row) return {gap.Column <= 2 ? 4 : 1, gap.Row};
  return {gap.Column, gap.Row <= 2 ? 4 : 1};
}

TEST_F(Board, ClickInTheGapsRowOrColumnSlidesTheTilesTowardTheGap) {
  for (Line line : {Line::Row, Line::Column}) {
    // A copy, because board_ is replaced after the click while the old cells are still needed for
    // comparison; the column pass then starts from the board the row pass left.
    const Picture before = *board_;
    const Cell gap = Gap();
    const Cell clicked = FarthestAlong(gap, line);
    SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << clicked);
    ASSERT_TRUE(game_.Click(CentreOf(clicked))) << game_.Report();
    board_ = WaitForBoard([&](const Picture& picture) { return IsBlank(picture, clicked, theme_.Face); });
    ASSERT_TRUE(board_) << game_.Report();
    ASSERT_EQ(BlankCells(*board_, theme_.Face), std::vector<Cell>{clicked}) << "the clicked cell is the new gap";
    // Each difference of two comparisons is -1, 0 or 1, the unit step from gap to click. Gap (2,
    // 3) and click (4, 3) give step (1, 0), distance 2 and the path (2, 3), (3, 3), (4, 3).
    const Cell step = {(clicked.Column > gap.Column) - (clicked.Column < gap.Column),
                       (clicked.Row > gap.Row) - (clicked.Row < gap.Row)};
    const int distance = std::abs(clicked.Column - gap.Column) + std::abs(clicked.Row - gap.Row);
    const auto along = [&](int k) { return Cell{gap.Column + k * step.Column, gap.Row + k * step.Row}; };
    std::vector<Cell> path;
    for (int k = 0; k <= distance; ++k) path.push_back(along(k));
    // Each cell from the old gap on now shows the tile that stood one cell nearer the click.
    for (int k = 0; k < distance; ++k) {
      // In that example (2, 3) must show the old (3, 3), and (3, 3) the old (4, 3). The clicked
      // cell itself is left out, having been found blank above.
      EXPECT_TRUE(InnerSquare(*board_, along(k)) == InnerSquare(before, along(k + 1)))
          << "cell " << along(k) << " should show what " << along(k + 1) << " showed";
    }
    for (int column = 1; column <= 5; ++column) {
      for (int row = 1; row <= 4; ++row) {
        const Cell cell = {column, row};
        if (std::find(path.begin(), path.end(), cell) != path.end()) continue;
        EXPECT_TRUE(InnerSquare(*board_, cell) == InnerSquare(before, cell)) << "cell " << cell << " changed";
      }
    }
  }
}

TEST_F(Board, ClicksOffTheGapsLinesOrOnTheMiddleSideCellsDoNothing) {
  const Cell gap = Gap();
  // The remainder moves each coordinate to a different value within 1 to 4, so the cell shares
  // neither row nor column with the gap: (4, 2) gives (1, 3).
  const Cell offLines = {gap.Column % 4 + 1, gap.Row % 4 + 1};
  const struct {
    const char* what;
    Point point;
  } clicks[] = {
      {"the maker cell (5, 2)", kMakerCell},
      {"the workshop cell (5, 3)", kWorkshopCell},
      {"the gap", CentreOf(gap)},
      {"a tile outside the gap's row and column", CentreOf(offLines)},
      {"the strip right of the side column", {515, 200}},
      {"the strip below the board", {200, 415}},
  };
  std::string clicked;
  // One capture follows all the clicks, so a changed picture cannot be tied to a single click and
  // the message names them all.
  for (const auto& click : clicks) {
    ASSERT_TRUE(game_.Click(click.point)) << game_.Report();
    clicked += std::string("\n  ") + click.what;
  }
  // No change is expected, so there is nothing to poll for; a fixed pause gives a wrong move time
  // to show.
  std::this_thread::sleep_for(Settle());
  const auto after = game_.Capture();
  ASSERT_TRUE(after) << game_.Report();
  EXPECT_TRUE(*after == *board_) << ChangedCells(*board_, *after) << " after clicks on" << clicked;
}

TEST_F(Board, AfterAMoveOrAReleaseOutsideThePointerIsFreeForOtherPrograms) {
  XClient x(server_.Display());
  ASSERT_TRUE(x.Connected());
  const auto pointerLetGo = [&] {
    const auto deadline = Clock::now() + Scaled(milliseconds(3000));
    while (x.PointerHeld() && Clock::now() < deadline) std::this_thread::sleep_for(milliseconds(10));
    // Asked once more after the loop, so a release during the last sleep still counts even when
    // the deadline has passed.
    return !x.PointerHeld();
  };
  const Cell gap = Gap();
  const Cell movable = InGapColumn(gap);
  ASSERT_TRUE(game_.Click(CentreOf(movable))) << game_.Report();
  ASSERT_TRUE(WaitForBoard([&](const Picture& picture) { return IsBlank(picture, movable, theme_.Face); }))
      << "no move after a click on " << movable;
  EXPECT_TRUE(pointerLetGo()) << "the game still holds the pointer after a move";
  // The slide has filled the old gap, so its centre now lies on a tile.
  const Point onTile = CentreOf(gap);
  ASSERT_TRUE(game_.PressAndReleaseAt(onTile, {onTile.X, kPictureHeight + 40})) << game_.Report();
  EXPECT_TRUE(pointerLetGo()) << "the game still holds the pointer after a release outside";
}

TEST_F(Board, PressAndReleaseOnDifferentSidesOfTheWindowEdgeMoveNothing) {
  const Cell gap = Gap();
  // A plain click on this tile would move it, so an unchanged picture shows that neither split
  // press and release counted as a click.
  const Cell movable = InGapColumn(gap);
  const Point onTile = CentreOf(movable);
  const Point outside = {onTile.X, kPictureHeight + 40};
  ASSERT_TRUE(game_.PressAndReleaseAt(onTile, outside)) << game_.Report();
  ASSERT_TRUE(game_.PressAndReleaseAt(outside, onTile)) << game_.Report();
  std::this_thread::sleep_for(Settle());
  const auto after = game_.Capture();
  ASSERT_TRUE(after) << game_.Report();
  EXPECT_TRUE(*after == *board_) << ChangedCells(*board_, *after) << " after presses on " << movable
                                 << " released outside, and pressed outside and released on it";
}

TEST_F(Board, KeysDoNothing) {
  ASSERT_TRUE(game_.MovePointer(CentreOf(Gap()))) << game_.Report();
  ASSERT_TRUE(game_.PressKeys({"Return", "space", "Escape", "Up", "Left", "s", "e", "q"})) << game_.Report();
  std::this_thread::sleep_for(Settle());
  const auto after = game_.Capture();
  ASSERT_TRUE(after) << game_.Report();
  EXPECT_TRUE(*after == *board_) << ChangedCells(*board_, *after);
  EXPECT_TRUE(game_.Running());
}

TEST_F(Board, SecondPressOfADoubleClickMovesNothing) {
  // Gap, then the neighbour to click, then the tile behind it, all in the gap's row.
  const Cell gap = Gap();
  // Steps toward the farther side so that both cells stay on the board: from gap column 3 the
  // cells are 2 and 1, from gap column 2 they are 3 and 4.
  const int step = gap.Column >= 3 ? -1 : 1;
  const Cell first = {gap.Column + step, gap.Row};
  const Cell behind = {gap.Column + 2 * step, gap.Row};
  // Two presses 8 to 10 pixels apart across the border of the two cells' click zones.
  const int y = CentreOf(gap).Y;
  // With the gap in column 4 the presses fall at x = 215, the first pixel of tile 3, and 205, just
  // past tile 2. With the gap in column 1 they fall at 204, the last pixel of tile 2, and 212,
  // three short of tile 3.
  const Point firstPress = {step < 0 ? 100 * first.Column - 85 : 100 * first.Column + 4, y};
  const Point secondPress = {step < 0 ? 100 * behind.Column + 5 : 100 * behind.Column - 88, y};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", double click from " << first << " to " << behind);
  ASSERT_TRUE(game_.DoubleClickAcross(firstPress, secondPress)) << game_.Report();
  board_ = WaitForBoard([&](const Picture& picture) { return IsBlank(picture, first, theme_.Face); });
  ASSERT_TRUE(board_) << game_.Report();
  std::this_thread::sleep_for(Settle());
  const auto settled = game_.Capture();
  ASSERT_TRUE(settled) << game_.Report();
  // After the first move the second cell is next to the new gap, so a second press taken as a
  // click would have made that cell the blank one.
  EXPECT_EQ(BlankCells(*settled, theme_.Face), std::vector<Cell>{first})
      << "the first press moved its tile, the second moved nothing";
}

}  // namespace
}  // namespace e2e
