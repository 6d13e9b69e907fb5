// Cell geometry of the board picture: tile n spans 100n - 85 to 100n + 4 on either axis.
#include "board_reading.h"

#include <sstream>

namespace e2e {

std::ostream& operator<<(std::ostream& out, Cell cell) {
  return out << "(" << cell.Column << ", " << cell.Row << ")";
}

// For column 1 the square runs from 28 to 91, inside the tile's 15 to 104, so it keeps 13 pixels
// clear of each edge.
std::vector<uint8_t> InnerSquare(const Picture& picture, Cell cell) {
  return picture.Box(100 * cell.Column - 72, 100 * cell.Row - 72, 100 * cell.Column - 9, 100 * cell.Row - 9);
}

bool IsBlank(const Picture& picture, Cell cell, Rgb face) {
  return picture.AllOf(100 * cell.Column - 72, 100 * cell.Row - 72, 100 * cell.Column - 9, 100 * cell.Row - 9, face);
}

// The cells come column by column. The list can be empty, so a caller must know that a board shows
// before taking the first element, as WaitForGap does.
std::vector<Cell> BlankCells(const Picture& picture, Rgb face) {
  std::vector<Cell> blanks;
  for (int column = 1; column <= 4; ++column) {
    for (int row = 1; row <= 4; ++row) {
      if (IsBlank(picture, {column, row}, face)) blanks.push_back({column, row});
    }
  }
  return blanks;
}

std::string ChangedCells(const Picture& before, const Picture& after) {
  std::ostringstream changed;
  // Column 5 holds Start and End rather than tiles, but a change there is reported too.
  for (int column = 1; column <= 5; ++column) {
    for (int row = 1; row <= 4; ++row) {
      const int left = 100 * column - 85;
      const int top = 100 * row - 85;
      if (before.Box(left, top, left + 89, top + 89) != after.Box(left, top, left + 89, top + 89)) {
        changed << " " << Cell{column, row};
      }
    }
  }
  const std::string cells = changed.str();
  // Two equal pictures get the first answer as well, so it means something only for pictures known
  // to differ.
  return cells.empty() ? "no tile changed, only pixels between them" : "changed tiles:" + cells;
}

}  // namespace e2e
