// The puzzle's model: the four-by-four grid, the gap position and the four winning layouts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace core {

inline constexpr int BoardSize = 4;
inline constexpr int32_t GapTile = 16;
inline constexpr int PatternCount = 4;

// Indexed [column][row], each from 1 to 4; index 0 is unused so the code reads like the rules.
using Grid = std::array<std::array<int32_t, BoardSize + 1>, BoardSize + 1>;

struct Puzzle {
  Grid Board{};
  int32_t GapColumn = 0;
  int32_t GapRow = 0;
  std::array<Grid, PatternCount + 1> WinPatterns{};  // numbered 1 to 4
};

// The layouts, two decimal digits per cell in reading order; pattern k is the k-th text.
inline constexpr std::array<std::string_view, PatternCount> WinPatternTexts = {
    "01020304050607080910111213141516",
    "01020304121314051116150610090807",
    "07111416040812150205091301030610",
    "16151413121110090807060504030201",
};

// Reading order: cell (column, row) gets 4 * (row - 1) + column. Leaves the gap position alone.
void ResetBoard(Puzzle& puzzle);

// Visits all sixteen cells, moves the gap position to the cell holding 16, and returns true
// when the board equals any of the four layouts.
bool ScanBoard(Puzzle& puzzle);

// Reads each two-digit field of the layout texts with the given text-to-number conversion.
using TextToNumber = std::function<int32_t(std::string_view)>;
void LoadWinPatterns(Puzzle& puzzle, const TextToNumber& textToNumber);

}  // namespace core
