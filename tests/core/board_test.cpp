// The board model: reset, the four layouts as loaded, the solved test and its gap refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board.h"
#include "puzzle_helpers.h"

namespace {

using core_test::GridFromRows;
using core_test::LoadedPuzzle;
using core_test::Rows;

// Checks the board model against four layouts written out by hand in rows, as a player sees them.
// Each layout is compared with the loaded one, then placed on a board, scanned, disturbed and
// tested for parity. The scan has two results that the tests keep apart: whether the board matches
// a layout, and the gap position it stores in the puzzle whether or not it does.
struct Layout {
  int Pattern;
  Rows Cells;
  int GapColumn;
  int GapRow;
};

const Layout Layouts[] = {
    {1, {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}}, 4, 4},
    {2, {{{1, 2, 3, 4}, {12, 13, 14, 5}, {11, 16, 15, 6}, {10, 9, 8, 7}}}, 2, 3},
    {3, {{{7, 11, 14, 16}, {4, 8, 12, 15}, {2, 5, 9, 13}, {1, 3, 6, 10}}}, 4, 1},
    {4, {{{16, 15, 14, 13}, {12, 11, 10, 9}, {8, 7, 6, 5}, {4, 3, 2, 1}}}, 1, 1},
};

class LayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(LayoutTest, LoadsAsSeenOnScreen) {
  const core::Puzzle puzzle = LoadedPuzzle();
  EXPECT_EQ(puzzle.WinPatterns[GetParam().Pattern], GridFromRows(GetParam().Cells));
}

TEST_P(LayoutTest, ScanFindsItSolvedWithItsGap) {
  core::Puzzle puzzle = LoadedPuzzle();
  puzzle.Board = GridFromRows(GetParam().Cells);
  EXPECT_TRUE(core::ScanBoard(puzzle));
  EXPECT_EQ(puzzle.GapColumn, GetParam().GapColumn);
  EXPECT_EQ(puzzle.GapRow, GetParam().GapRow);
}

TEST_P(LayoutTest, AnyTwoTilesExchangedIsNotSolvedAndTheGapFollows16) {
  core::Puzzle puzzle = LoadedPuzzle();
  for (int first = 0; first < 16; ++first) {
    for (int second = first + 1; second < 16; ++second) {
      puzzle.Board = GridFromRows(GetParam().Cells);
      // Turns a reading-order index into a column and a row: cell 6 becomes column 6 % 4 + 1 = 3
      // and row 6 / 4 + 1 = 2. The two loops cover all 120 pairs.
      std::swap(puzzle.Board[first % 4 + 1][first / 4 + 1],
                puzzle.Board[second % 4 + 1][second / 4 + 1]);
      SCOPED_TRACE("cells " + std::to_string(first) + " and " + std::to_string(second));
      EXPECT_FALSE(core::ScanBoard(puzzle));
      EXPECT_EQ(puzzle.Board[puzzle.GapColumn][puzzle.GapRow], core::GapTile);
    }
  }
}

// Reachable from the reset layout: inversions (16 counted largest) plus gap column and row even.
TEST_P(LayoutTest, IsReachableFromTheResetLayout) {
  std::vector<int32_t> reading;
  for (const auto& row : GetParam().Cells) reading.insert(reading.end(), row.begin(), row.end());
  int inversions = 0;
  for (size_t i = 0; i < reading.size(); ++i) {
    for (size_t j = i + 1; j < reading.size(); ++j) inversions += reading[i] > reading[j];
  }
  // Sliding one tile exchanges 16 with a neighbour, which flips the parity of the inversions and
  // also changes column plus row by one, so the sum keeps its parity. The reset layout gives 0 + 4
  // + 4 = 8 and layout 4 gives 120 + 1 + 1 = 122, both even. An odd layout could never be won.
  EXPECT_EQ((inversions + GetParam().GapColumn + GetParam().GapRow) % 2, 0);
}

INSTANTIATE_TEST_SUITE_P(FourLayouts, LayoutTest, testing::ValuesIn(Layouts));

TEST(ResetBoardTest, FillsReadingOrderWhichIsSolvedWithTheGapBottomRight) {
  core::Puzzle puzzle = LoadedPuzzle();
  // A position that is wrong for the reset board shows which call updates it.
  puzzle.GapColumn = 2;
  puzzle.GapRow = 3;
  core::ResetBoard(puzzle);
  EXPECT_EQ(puzzle.Board, GridFromRows(Layouts[0].Cells));
  EXPECT_EQ(puzzle.GapColumn, 2) << "reset leaves the gap position to the scan";
  EXPECT_TRUE(core::ScanBoard(puzzle));
  EXPECT_EQ(puzzle.GapColumn, 4);
  EXPECT_EQ(puzzle.GapRow, 4);
}

TEST(ScanBoardTest, AllZeroBoardIsNotSolvedAndKeepsTheGap) {
  core::Puzzle puzzle = LoadedPuzzle();
  puzzle.GapColumn = 3;
  puzzle.GapRow = 2;
  // No cell holds 16, so the scan finds nothing to store and the old position stays.
  EXPECT_FALSE(core::ScanBoard(puzzle));
  EXPECT_EQ(puzzle.GapColumn, 3);
  EXPECT_EQ(puzzle.GapRow, 2);
}

TEST(ScanBoardTest, FindsTheGapInTheLastCellEvenWhenTheFirstCellsDiffer) {
  core::Puzzle puzzle = LoadedPuzzle();
  // The first cell already rules out layout 1, yet 16 is in the last one, so a scan that stopped
  // at the first difference would miss the gap.
  puzzle.Board = GridFromRows({{{2, 1, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}});
  EXPECT_FALSE(core::ScanBoard(puzzle));
  EXPECT_EQ(puzzle.GapColumn, 4);
  EXPECT_EQ(puzzle.GapRow, 4);
}

TEST(LoadWinPatternsTest, ConvertsEachTwoDigitFieldInReadingOrder) {
  std::vector<std::string> fields;
  int32_t next = 0;
  core::Puzzle puzzle;
  core::LoadWinPatterns(puzzle, [&](std::string_view field) {
    fields.emplace_back(field);
    // Returning a running count instead of the field's number makes each stored value tell which
    // call produced it.
    return ++next;
  });
  ASSERT_EQ(fields.size(), 64u);
  EXPECT_EQ(fields[0], "01");
  EXPECT_EQ(fields[16], "01");
  EXPECT_EQ(fields[17], "02");
  // Index 20 is 16 + 4, the first cell of layout 2's second row, where layout 1 would have 05.
  EXPECT_EQ(fields[20], "12");
  EXPECT_EQ(fields[63], "01");
  for (int pattern = 1; pattern <= 4; ++pattern) {
    for (int row = 1; row <= 4; ++row) {
      for (int column = 1; column <= 4; ++column) {
        // For pattern 3, row 2, column 1 the count is 32 + 4 + 1 = 37.
        EXPECT_EQ(puzzle.WinPatterns[pattern][column][row],
                  16 * (pattern - 1) + 4 * (row - 1) + column);
      }
    }
  }
}

}  // namespace
