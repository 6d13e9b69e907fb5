// Helpers shared by the core tests: boards written as the player sees them, a loaded puzzle.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/board.h"

namespace core_test {

// Row 1 first, each row from column 1 to column 4, as the board looks on screen.
using Rows = std::array<std::array<int32_t, 4>, 4>;

inline core::Grid GridFromRows(const Rows& rows) {
  core::Grid grid{};
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) grid[column][row] = rows[row - 1][column - 1];
  }
  return grid;
}

// Two decimal digits to a number, without the run time library the core does not link.
inline int32_t TwoDigits(std::string_view field) {
  return (field.at(0) - '0') * 10 + (field.at(1) - '0');
}

inline core::Puzzle LoadedPuzzle() {
  core::Puzzle puzzle;
  core::LoadWinPatterns(puzzle, TwoDigits);
  return puzzle;
}

// Every number from 1 to 16 stands in exactly one cell.
inline bool IsPermutation(const core::Grid& board) {
  std::array<int, 17> seen{};
  for (int column = 1; column <= 4; ++column) {
    for (int row = 1; row <= 4; ++row) {
      const int32_t tile = board[column][row];
      if (tile < 1 || tile > 16) return false;
      ++seen[tile];
    }
  }
  return std::all_of(seen.begin() + 1, seen.end(), [](int count) { return count == 1; });
}

}  // namespace core_test
