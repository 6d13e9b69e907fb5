// Reading the board's cells off a screenshot: where each tile is, and which one is the gap.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "picture.h"

namespace e2e {

struct Cell {
  int Column = 1;
  int Row = 1;
  bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, Cell cell);

// The middle of the cell's tile, in picture coordinates.
Point CentreOf(Cell cell);

// The pixels of the cell's inner square (100n - 72 to 100n - 9), which holds its number.
std::vector<uint8_t> InnerSquare(const Picture& picture, Cell cell);

// A tile with nothing written on it: its inner square is all Face.
bool IsBlank(const Picture& picture, Cell cell, Rgb face);

// The blank tiles among the sixteen board cells; a drawn board has exactly one, the gap.
std::vector<Cell> BlankCells(const Picture& picture, Rgb face);

// Which of the twenty cells' tiles differ between two pictures, for a failure message.
std::string ChangedCells(const Picture& before, const Picture& after);

}  // namespace e2e
