// Reading the board's cells off a screenshot: where each tile is, and which one is the gap.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cells.h"
#include "picture.h"

namespace e2e {

// The pixels of the cell's inner square (100n - 72 to 100n - 9), which holds its number.
std::vector<uint8_t> InnerSquare(const Picture& picture, Cell cell);

// A tile with nothing written on it: its inner square is all Face.
bool IsBlank(const Picture& picture, Cell cell, Rgb face);

// The blank tiles among the sixteen board cells; a drawn board has exactly one, the gap.
std::vector<Cell> BlankCells(const Picture& picture, Rgb face);

// A board shows: the frame's top band in Light and exactly one blank tile.
inline bool ShowsBoard(const Picture& picture, const Theme& theme) {
  return picture.At(2, 2) == theme.Light && picture.At(12, 12) == theme.Face &&
         BlankCells(picture, theme.Face).size() == 1;
}

// Which of the twenty cells' tiles differ between two pictures, for a failure message.
std::string ChangedCells(const Picture& before, const Picture& after);

}  // namespace e2e
