// The scrambler: whole blocks of random legal moves until the board shows no winning layout.
#include "core/scramble.h"

#include "core/slide.h"

namespace core {

namespace {

// A draw equal to the gap's own coordinate is drawn again, so every draw yields a real move.
int32_t DrawOtherThan(int32_t current, const RandomBelow& randomBelow) {
  int32_t drawn = 0;
  do {
    drawn = randomBelow(BoardSize) + 1;
  } while (drawn == current);
  return drawn;
}

void ScrambleBlock(Puzzle& puzzle, const RandomBelow& randomBelow) {
  for (int cycle = 0; cycle < CyclesPerBlock; ++cycle) {
    const int32_t row = DrawOtherThan(puzzle.GapRow, randomBelow);
    SlideTiles(puzzle, puzzle.GapColumn, row, puzzle.GapColumn, puzzle.GapRow);
    const int32_t column = DrawOtherThan(puzzle.GapColumn, randomBelow);
    SlideTiles(puzzle, column, puzzle.GapRow, puzzle.GapColumn, puzzle.GapRow);
  }
}

}  // namespace

void Scramble(Puzzle& puzzle, const RandomBelow& randomBelow) {
  do {
    ScrambleBlock(puzzle, randomBelow);
  } while (ScanBoard(puzzle));
}

}  // namespace core
