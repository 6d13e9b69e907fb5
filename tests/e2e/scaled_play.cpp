// A board in a scaled window counts as shown when its plain areas and exactly one blank tile do.
#include "scaled_play.h"

#include <functional>
#include <sstream>
#include <vector>

#include "board_reading.h"
#include "enlarged_picture.h"

namespace e2e {
namespace {

// The blank tiles as the window shows them. The edges of a tile's inner square blend with its
// bevel at such a factor, so only the window pixels wholly within the square, short of two
// picture pixels along each edge, must be all Face.
std::vector<Cell> BlankCellsShown(const Picture& window, int pixelsPerInch, Rgb face) {
  const auto first = [&](int picture) { return (picture * pixelsPerInch + 95) / 96; };
  const auto last = [&](int picture) { return (picture + 1) * pixelsPerInch / 96 - 1; };
  std::vector<Cell> blank;
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      if (window.AllOf(first(100 * column - 70), first(100 * row - 70), last(100 * column - 11),
                       last(100 * row - 11), face))
        blank.push_back({column, row});
    }
  }
  return blank;
}

// A point on the cell's tile near its top-left corner: a click there, mapped back at another factor
// than the one drawn, lands on the cell above or to the left from the third row and column on.
Point NearTheTopLeft(Cell cell) { return {100 * cell.Column - 76, 100 * cell.Row - 76}; }

}  // namespace

Picture UnscaledFromMiddles(const Picture& window, int pixelsPerInch) {
  std::vector<uint8_t> rgb;
  rgb.reserve(kPictureWidth * kPictureHeight * 3);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const Rgb pixel = window.At(Enlarged({x, y}, pixelsPerInch));
      rgb.insert(rgb.end(), {pixel.R, pixel.G, pixel.B});
    }
  }
  return Picture(kPictureWidth, kPictureHeight, std::move(rgb));
}

std::optional<std::string> PlayScaled(Game& game, int pixelsPerInch) {
  const int dpi = pixelsPerInch;
  const auto showsTitle = [&](const Picture& window) {
    return ShowsTitleScreen(UnscaledFromMiddles(window, dpi));
  };
  const auto title = game.WaitForWindowPicture(showsTitle, Scaled(milliseconds(3000)));
  if (!title || !showsTitle(*title)) return "no scaled title screen";
  const Theme theme = *ThemeOfTitle(UnscaledFromMiddles(*title, dpi));

  // A board with its one gap where the test wants it; that gap.
  const auto waitForGap = [&](const std::function<bool(Cell)>& test) -> std::optional<Cell> {
    const auto shows = [&](const Picture& window) {
      const Picture board = UnscaledFromMiddles(window, dpi);
      const std::vector<Cell> blank = BlankCellsShown(window, dpi, theme.Face);
      return board.At(2, 2) == theme.Light && board.At(12, 12) == theme.Face && blank.size() == 1 &&
             test(blank[0]);
    };
    const auto window = game.WaitForWindowPicture(shows, Scaled(milliseconds(3000)));
    if (!window || !shows(*window)) return std::nullopt;
    return BlankCellsShown(*window, dpi, theme.Face).at(0);
  };
  if (!game.Click(Enlarged(kStartCell, dpi))) return "no click on Start: " + game.Report();
  const auto gap = waitForGap([](Cell) { return true; });
  if (!gap)
    return std::string("no board after a click on the scaled Start cell, theme ") + theme.Name;

  const Cell clicked = {gap->Column, gap->Row == 4 ? 3 : 4};
  std::ostringstream move;
  move << "gap at " << *gap << ", clicked " << clicked << ", theme " << theme.Name;
  if (!game.Click(Enlarged(NearTheTopLeft(clicked), dpi))) return "no click: " + game.Report();
  if (!waitForGap([&](Cell shown) { return shown == clicked; }))
    return "the gap did not move to the cell clicked: " + move.str();

  if (!game.Click(Enlarged(kEndCell, dpi))) return "no click on End: " + game.Report();
  const auto status = game.WaitForExit(Scaled(milliseconds(5000)));
  if (!status) return "still running 5 s after a click on the scaled End cell";
  if (status->Describe() != "exit code 0") return "ended with " + status->Describe();
  return std::nullopt;
}

}  // namespace e2e
