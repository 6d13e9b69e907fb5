// The slide move: copies run from the gap toward the clicked cell, so no tile is overwritten early.
#include "core/slide.h"

namespace core {

void SlideTiles(Puzzle& puzzle, int32_t clickColumn, int32_t clickRow, int32_t gapColumn,
                int32_t gapRow) {
  Grid& board = puzzle.Board;
  // Kept aside because the first copy overwrites the gap's cell.
  const int32_t gapValue = board[gapColumn][gapRow];
  if (clickColumn == gapColumn) {
    if (gapRow > clickRow) {
      // With the gap in row 4 and a click in row 1, rows 3, 2 and 1 move to 4, 3 and 2.
      for (int32_t row = gapRow - 1; row >= clickRow; --row) {
        board[clickColumn][row + 1] = board[clickColumn][row];
      }
    } else if (gapRow < clickRow) {
      for (int32_t row = gapRow + 1; row <= clickRow; ++row) {
        board[clickColumn][row - 1] = board[clickColumn][row];
      }
    }
  } else if (gapColumn > clickColumn) {
    for (int32_t column = gapColumn - 1; column >= clickColumn; --column) {
      board[column + 1][clickRow] = board[column][clickRow];
    }
  } else if (gapColumn < clickColumn) {
    for (int32_t column = gapColumn + 1; column <= clickColumn; ++column) {
      board[column - 1][clickRow] = board[column][clickRow];
    }
  }
  // A click on the gap itself runs no loop and puts the same value back.
  board[clickColumn][clickRow] = gapValue;
  // Called for the gap position it refreshes, which ScrambleBlock reads for its next move; the
  // solved result is dropped.
  ScanBoard(puzzle);
}

}  // namespace core
