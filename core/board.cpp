// The board model: reset, the solved test that also finds the gap, and loading the layouts.
#include "core/board.h"

#include <cstddef>

namespace core {

void ResetBoard(Puzzle& puzzle) {
  for (int row = 1; row <= BoardSize; ++row) {
    for (int column = 1; column <= BoardSize; ++column) {
      puzzle.Board[column][row] = BoardSize * (row - 1) + column;
    }
  }
}

bool ScanBoard(Puzzle& puzzle) {
  std::array<bool, PatternCount + 1> matches;
  matches.fill(true);
  // No early exit: every call must also refresh the gap position from all sixteen cells.
  for (int column = 1; column <= BoardSize; ++column) {
    for (int row = 1; row <= BoardSize; ++row) {
      const int32_t tile = puzzle.Board[column][row];
      if (tile == GapTile) {
        puzzle.GapColumn = column;
        puzzle.GapRow = row;
      }
      for (int pattern = 1; pattern <= PatternCount; ++pattern) {
        matches[pattern] = matches[pattern] && tile == puzzle.WinPatterns[pattern][column][row];
      }
    }
  }
  for (int pattern = 1; pattern <= PatternCount; ++pattern) {
    if (matches[pattern]) return true;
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
