// The scrambler: blocks of 200 random legal moves until the board is on no winning layout.
#pragma once

#include <cstdint>
#include <functional>

#include "core/board.h"

namespace core {

// Gives a whole number drawn uniformly from 0 to bound - 1.
using RandomBelow = std::function<int32_t(int32_t bound)>;

inline constexpr int CyclesPerBlock = 100;

// Needs GapColumn and GapRow current on entry.
void Scramble(Puzzle& puzzle, const RandomBelow& randomBelow);

}  // namespace core
