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

inline constexpr Point kStartCell = {460, 60};
inline constexpr Point kEndCell = {460, 360};

// A board shows: the frame's top band in Light and exactly one blank tile.
inline bool ShowsBoard(const Picture& picture, const Theme& theme) {
  return picture.At(2, 2) == theme.Light && picture.At(12, 12) == theme.Face &&
         BlankCells(picture, theme.Face).size() == 1;
}

// A cell in the gap's column, whose tile a click slides into the gap: the one below, or the top one.
inline Cell InGapColumn(Cell gap) { return {gap.Column, gap.Row % 4 + 1}; }

// Which of the twenty cells' tiles differ between two pictures, for a failure message.
std::string ChangedCells(const Picture& before, const Picture& after);

}  // namespace e2e
