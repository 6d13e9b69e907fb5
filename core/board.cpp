// The board model: reset, the solved test that also finds the gap, and loading the layouts.
#include "core/board.h"

#include <cstddef>

namespace core {

namespace {

bool SameCells(const Grid& first, const Grid& second) {
  for (int column = 1; column <= BoardSize; ++column) {
    for (int row = 1; row <= BoardSize; ++row) {
      if (first[column][row] != second[column][row]) return false;
    }
  }
  return true;
}

}  // namespace

void ResetBoard(Puzzle& puzzle) {
  for (int row = 1; row <= BoardSize; ++row) {
    for (int column = 1; column <= BoardSize; ++column) {
      puzzle.Board[column][row] = BoardSize * (row - 1) + column;
    }
  }
}

bool ScanBoard(Puzzle& puzzle) {
  // Every cell is visited, whatever the layouts say: the scan is also the gap's only refresh.
  for (int column = 1; column <= BoardSize; ++column) {
    for (int row = 1; row <= BoardSize; ++row) {
      if (puzzle.Board[column][row] == GapTile) {
        puzzle.GapColumn = column;
        puzzle.GapRow = row;
      }
    }
  }
  for (int pattern = 1; pattern <= PatternCount; ++pattern) {
    if (SameCells(puzzle.Board, puzzle.WinPatterns[pattern])) return true;
  }
  return false;
}

void LoadWinPatterns(Puzzle& puzzle, const TextToNumber& textToNumber) {
  for (int pattern = 1; pattern <= PatternCount; ++pattern) {
    const std::string_view text = WinPatternTexts[pattern - 1];
    for (int row = 1; row <= BoardSize; ++row) {
      for (int column = 1; column <= BoardSize; ++column) {
        const std::size_t position = 2 * (BoardSize * (row - 1) + (column - 1));
        puzzle.WinPatterns[pattern][column][row] = textToNumber(text.substr(position, 2));
      }
    }
  }
}

}  // namespace core
