// A board counts as shown once a capture has it; a move once its gap has moved.
#include "board_play.h"

namespace e2e {

std::optional<Cell> ClickStart(Game& game, const Theme& theme) {
  if (!game.Click(kStartCell)) return std::nullopt;
  return WaitForGap(game, theme, std::nullopt);
}

std::optional<Cell> SlideIntoGap(Game& game, const Theme& theme, Cell gap) {
  const Cell clicked = InGapColumn(gap);
  if (!game.Click(CentreOf(clicked))) return std::nullopt;
  return WaitForGap(game, theme, clicked);
}

std::optional<Cell> WaitForGap(Game& game, const Theme& theme, std::optional<Cell> gap) {
  const auto shows = [&](const Picture& picture) {
    return ShowsBoard(picture, theme) && (!gap || BlankCells(picture, theme.Face)[0] == *gap);
  };
  const auto board = game.WaitForPicture(shows, Scaled(milliseconds(3000)));
  if (!board || !shows(*board)) return std::nullopt;
  return BlankCells(*board, theme.Face)[0];
}

}  // namespace e2e
