// Speed of the puzzle core: one scramble block and one move with its solved test.
#include <benchmark/benchmark.h>

#include "core/board.h"
#include "core/scramble.h"
#include "core/slide.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/random.h"

namespace {

core::Puzzle ScrambledPuzzle(const core::RandomBelow& randomBelow) {
  core::Puzzle puzzle;
  core::LoadWinPatterns(puzzle, rtl::StrToInt);
  core::ResetBoard(puzzle);
  core::ScanBoard(puzzle);
  core::Scramble(puzzle, randomBelow);
  return puzzle;
}

// Starting from a scrambled board, each scramble is one block of 200 moves.
void BM_ScrambleBlock(benchmark::State& state) {
  rtl::RandomSource& source = rtl::SeededRandom(1);
  const core::RandomBelow randomBelow = [&source](int32_t bound) { return source.Below(bound); };
  core::Puzzle puzzle = ScrambledPuzzle(randomBelow);
  for (auto _ : state) {
    core::Scramble(puzzle, randomBelow);
    benchmark::DoNotOptimize(puzzle.Board);
  }
}
BENCHMARK(BM_ScrambleBlock);

// The gap walks down its column, wrapping from row 4 to row 1: one to three tiles per move.
void BM_SlideTiles(benchmark::State& state) {
  rtl::RandomSource& source = rtl::SeededRandom(2);
  core::Puzzle puzzle =
      ScrambledPuzzle([&source](int32_t bound) { return source.Below(bound); });
  for (auto _ : state) {
    core::SlideTiles(puzzle, puzzle.GapColumn, puzzle.GapRow % core::BoardSize + 1,
                     puzzle.GapColumn, puzzle.GapRow);
    benchmark::DoNotOptimize(puzzle.Board);
  }
}
BENCHMARK(BM_SlideTiles);

}  // namespace
