// The picture's twenty cells: the board's by column and row, the side column's four by name, and
// the points a click on each aims at, in picture coordinates.
#pragma once

#include <ostream>

#include "picture.h"

namespace e2e {

// Columns 1 to 4 and rows 1 to 4 are the board; column 5 is the side column.
struct Cell {
  int Column = 1;
  int Row = 1;
  bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, Cell cell);

// The middle of the cell's tile: tile n spans 100n - 85 to 100n + 4 on either axis.
constexpr Point CentreOf(Cell cell) { return {100 * cell.Column - 40, 100 * cell.Row - 40}; }

inline constexpr int kSideColumn = 5;
inline constexpr Point kStartCell = CentreOf({kSideColumn, 1});
// The two middle side cells show the maker's name and workshop; clicks on them do nothing.
inline constexpr Point kMakerCell = CentreOf({kSideColumn, 2});
inline constexpr Point kWorkshopCell = CentreOf({kSideColumn, 3});
inline constexpr Point kEndCell = CentreOf({kSideColumn, 4});

// A cell in the gap's column, whose tile a click slides into the gap: the one below, or the top
// one.
constexpr Cell InGapColumn(Cell gap) { return {gap.Column, gap.Row % 4 + 1}; }

}  // namespace e2e
