// The scrambler: whole blocks of exactly 200 moves, never ending on a winning layout.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/scramble.h"
#include "puzzle_helpers.h"

namespace {

using core_test::GridFromRows;
using core_test::IsPermutation;
using core_test::LoadedPuzzle;

// Plays a script of draws, then a seeded engine; watches the board at every draw, so it can
// count the moves made between draws (a move always changes the board, a redraw never does).
class WatchingSource {
 public:
  WatchingSource(core::Puzzle& puzzle, std::vector<int32_t> script, uint64_t seed)
      : puzzle_(puzzle), script_(std::move(script)), engine_(seed), last_(puzzle.Board) {}

  int32_t operator()(int32_t bound) {
    EXPECT_EQ(bound, 4);
    NoteBoard();
    boardsAtDraws_.push_back(puzzle_.Board);
    ++draws_;
    if (next_ < script_.size()) return script_[next_++];
    return std::uniform_int_distribution<int32_t>(0, bound - 1)(engine_);
  }

  core::RandomBelow AsRandomBelow() {
    return [this](int32_t bound) { return (*this)(bound); };
  }

  // Counts the last move too; call once the scramble has returned.
  int Moves() {
    NoteBoard();
    return moves_;
  }
  int Draws() const { return draws_; }
  const std::vector<core::Grid>& BoardsAtDraws() const { return boardsAtDraws_; }

 private:
  void NoteBoard() {
    if (puzzle_.Board != last_) ++moves_;
    last_ = puzzle_.Board;
  }

  core::Puzzle& puzzle_;
  std::vector<int32_t> script_;
  size_t next_ = 0;
  std::mt19937_64 engine_;
  core::Grid last_;
  std::vector<core::Grid> boardsAtDraws_;
  int moves_ = 0;
  int draws_ = 0;
};

class ScrambleTest : public testing::Test {
 protected:
  ScrambleTest() : puzzle_(LoadedPuzzle()) {
    core::ResetBoard(puzzle_);
    core::ScanBoard(puzzle_);
  }
  core::Puzzle puzzle_;
};

TEST_F(ScrambleTest, EndsOnNoLayoutWithAPermutationAndAKnownGap) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    core::ResetBoard(puzzle_);
    core::ScanBoard(puzzle_);
    std::mt19937_64 engine(seed);
    core::Scramble(puzzle_, [&](int32_t bound) {
      return std::uniform_int_distribution<int32_t>(0, bound - 1)(engine);
    });
    SCOPED_TRACE(seed);
    EXPECT_TRUE(IsPermutation(puzzle_.Board));
    EXPECT_EQ(puzzle_.Board[puzzle_.GapColumn][puzzle_.GapRow], core::GapTile);
    EXPECT_FALSE(core::ScanBoard(puzzle_));
  }
}

TEST_F(ScrambleTest, RedrawsTheGapsOwnCoordinateSoABlockIsExactly200Moves) {
  // Start at (4, 4): the first two draws name row 4, which must be drawn again, not skipped.
  WatchingSource source(puzzle_, {3, 3, 1, 3, 0}, 7);
  core::Scramble(puzzle_, source.AsRandomBelow());
  EXPECT_EQ(source.Moves(), 200);
  EXPECT_GT(source.Draws(), 200);
  const auto& boards = source.BoardsAtDraws();
  ASSERT_GE(boards.size(), 5u);
  EXPECT_EQ(boards[3], GridFromRows({{{1, 2, 3, 4}, {5, 6, 7, 16}, {9, 10, 11, 8},
                                      {13, 14, 15, 12}}}))
      << "the first move takes the gap from (4, 4) to row 2";
  EXPECT_EQ(boards[4], boards[3]) << "column 4 is the gap's own and is drawn again";
}

TEST_F(ScrambleTest, EveryBlockIsExactly200MovesWhateverTheSeed) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    core::ResetBoard(puzzle_);
    core::ScanBoard(puzzle_);
    WatchingSource source(puzzle_, {}, seed);
    core::Scramble(puzzle_, source.AsRandomBelow());
    EXPECT_EQ(source.Moves(), 200) << "seed " << seed;
  }
}

TEST_F(ScrambleTest, ABlockThatEndsSolvedIsFollowedByAnother) {
  // Row 2, column 3, row 4, column 4 walks the gap round a 2 x 3 rectangle; its five tiles
  // turn one place per lap, so 50 laps (one block) bring the reset layout back.
  std::vector<int32_t> laps;
  for (int lap = 0; lap < 50; ++lap) laps.insert(laps.end(), {1, 2, 3, 3});
  WatchingSource source(puzzle_, laps, 11);
  core::Scramble(puzzle_, source.AsRandomBelow());
  EXPECT_EQ(source.Moves(), 400);
  ASSERT_GT(source.BoardsAtDraws().size(), 200u);
  EXPECT_EQ(source.BoardsAtDraws()[200], puzzle_.WinPatterns[1]);
  EXPECT_FALSE(core::ScanBoard(puzzle_));
  EXPECT_TRUE(IsPermutation(puzzle_.Board));
}

}  // namespace
