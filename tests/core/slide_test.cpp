// The slide move: which tiles move, in which direction, and where the gap ends up.
#include <gtest/gtest.h>

#include "core/slide.h"
#include "puzzle_helpers.h"

namespace {

using core_test::GridFromRows;
using core_test::LoadedPuzzle;
using core_test::Rows;

// Runs the slide on boards written as rows and compares the whole result, so a tile that moved
// wrongly anywhere shows up. The table covers all four directions, runs of one to three tiles, and
// a click on the gap itself. A separate test uses a board without a 16 to show that the slide
// shifts cell contents whatever they are.
struct SlideCase {
  const char* Name;
  Rows Before;
  int GapColumn, GapRow;
  int ClickColumn, ClickRow;
  Rows After;
};

// In the first case the gap is at (4, 2) and the click at (1, 2): 7, 6 and 5 each go one column
// right and 16 lands in column 1.
const SlideCase SlideCases[] = {
    {"ThreeTilesRight",
     {{{1, 2, 3, 4}, {5, 6, 7, 16}, {9, 10, 11, 8}, {13, 14, 15, 12}}}, 4, 2, 1, 2,
     {{{1, 2, 3, 4}, {16, 5, 6, 7}, {9, 10, 11, 8}, {13, 14, 15, 12}}}},
    {"TwoTilesDown",
     {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 16, 15}}}, 3, 4, 3, 2,
     {{{1, 2, 3, 4}, {5, 6, 16, 8}, {9, 10, 7, 12}, {13, 14, 11, 15}}}},
    {"ThreeTilesUp",
     {{{1, 16, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}}}, 2, 1, 2, 4,
     {{{1, 5, 2, 3}, {4, 9, 6, 7}, {8, 13, 10, 11}, {12, 16, 14, 15}}}},
    {"TwoTilesLeft",
     {{{1, 2, 3, 4}, {5, 6, 7, 8}, {16, 9, 10, 11}, {12, 13, 14, 15}}}, 1, 3, 3, 3,
     {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 16, 11}, {12, 13, 14, 15}}}},
    {"OneTileRight",
     {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}}, 4, 4, 3, 4,
     {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 16, 15}}}},
    {"OneTileUp",
     {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}}, 4, 4, 4, 3,
     {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 16}, {13, 14, 15, 12}}}},
    {"ClickOnTheGapChangesNothing",
     {{{1, 2, 3, 4}, {5, 16, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 6}}}, 2, 2, 2, 2,
     {{{1, 2, 3, 4}, {5, 16, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 6}}}},
};

class SlideTest : public testing::TestWithParam<SlideCase> {};

TEST_P(SlideTest, MovesTheTilesTowardTheGapAndRescans) {
  const SlideCase& slide = GetParam();
  core::Puzzle puzzle = LoadedPuzzle();
  puzzle.Board = GridFromRows(slide.Before);
  // Stale values show that the move itself rescans rather than trusting its caller.
  puzzle.GapColumn = 0;
  puzzle.GapRow = 0;
  // The gap's place reaches the move through the last two arguments, since the puzzle's own fields
  // hold zeros here.
  core::SlideTiles(puzzle, slide.ClickColumn, slide.ClickRow, slide.GapColumn, slide.GapRow);
  EXPECT_EQ(puzzle.Board, GridFromRows(slide.After));
  // The gap ends on the clicked cell in every case, including the click on the gap.
  EXPECT_EQ(puzzle.GapColumn, slide.ClickColumn);
  EXPECT_EQ(puzzle.GapRow, slide.ClickRow);
}

// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Moves, SlideTest, testing::ValuesIn(SlideCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SlideTilesTest, CarriesWhateverTheGapCellHeld) {
  core::Puzzle puzzle = LoadedPuzzle();
  puzzle.Board = GridFromRows({{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}}});
  // Column 4 reads 4, 8, 12, 0 from the top and becomes 0, 4, 8, 12. With no 16 on the board there
  // is no gap position to check.
  core::SlideTiles(puzzle, 4, 1, 4, 4);
  EXPECT_EQ(puzzle.Board,
            GridFromRows({{{1, 2, 3, 0}, {5, 6, 7, 4}, {9, 10, 11, 8}, {13, 14, 15, 12}}}));
}

}  // namespace
