// Board stamps: the empty board and one tile per number, made with the shape-by-shape drawing.
#include "render/board_stamps.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "render/board_picture.h"

namespace render {
namespace {

constexpr int32_t HighestNumber = core::GapTile - 1;

// What the board's pixels depend on besides the cell values: the colours and the font, whose
// height every cell sets itself.
struct StampKey {
  ThemePalette Palette;
  std::string FontName;
  text::TFontStyles Style;
  text::TFontPitch Pitch = text::TFontPitch::fpDefault;
  text::TFontCharset Charset = text::TFontCharset::Default;
  bool operator==(const StampKey&) const = default;
};

StampKey KeyOf(graphics::TCanvas& canvas, const ThemePalette& palette) {
  const text::TFont& font = canvas.Font;
  return {palette, font.Name(), font.Style(), font.Pitch(), font.Charset()};
}

graphics::TRect TileRect(int32_t column, int32_t row) {
  return {TileStart(column), TileStart(row), TileStart(column) + TileSide,
          TileStart(row) + TileSide};
}

bool SameBlock(const graphics::TBitmap& first, const graphics::TRect& firstRect,
               const graphics::TBitmap& second, int secondX, int secondY) {
  for (int y = 0; y < firstRect.Height(); ++y) {
    const uint32_t* a = first.Row(firstRect.Top + y) + firstRect.Left;
    const uint32_t* b = second.Row(secondY + y) + secondX;
    if (!std::equal(a, a + firstRect.Width(), b)) return false;
  }
  return true;
}

// The picture outside one tile is the same in both bitmaps.
bool SameOutside(const graphics::TBitmap& first, const graphics::TBitmap& second,
                 const graphics::TRect& tile) {
  for (int y = 0; y < first.Height(); ++y) {
    const uint32_t* a = first.Row(y);
    const uint32_t* b = second.Row(y);
    if (y >= tile.Top && y < tile.Bottom) {
      if (!std::equal(a, a + tile.Left, b) ||
          !std::equal(a + tile.Right, a + first.Width(), b + tile.Right))
        return false;
    } else if (!std::equal(a, a + first.Width(), b)) {
      return false;
    }
  }
  return true;
}

class BoardStamps {
 public:
  explicit BoardStamps(const StampKey& key) : key_(key) {
    graphics::TBitmap scratch(PictureWidth, PictureHeight);
    graphics::TCanvas& canvas = scratch.Canvas();
    canvas.Font.SetName(key.FontName);
    canvas.Font.SetStyle(key.Style);
    canvas.Font.SetPitch(key.Pitch);
    canvas.Font.SetCharset(key.Charset);
    core::Puzzle puzzle;
    for (auto& column : puzzle.Board) column.fill(core::GapTile);
    DrawBoardByShapes(canvas, puzzle, key.Palette);
    const graphics::TRect whole{0, 0, PictureWidth, PictureHeight};
    graphics::TBitmap empty(PictureWidth, PictureHeight);
    empty.Canvas().CopyRect(0, 0, scratch, whole);

    // The side column is drawn after the numbers: its texts must leave the number tiles alone.
    const graphics::TRect first = TileRect(1, 1);
    usable_ = true;
    for (int32_t column = 1; column <= core::BoardSize; ++column) {
      for (int32_t row = 1; row <= core::BoardSize; ++row)
        usable_ = usable_ && SameBlock(empty, TileRect(column, row), empty, first.Left, first.Top);
    }
    // Each number drawn on the first tile stands for that number on any tile, as long as it
    // changes nothing outside its tile: every tile has the same surroundings when it is drawn.
    for (int32_t number = 1; number <= HighestNumber && usable_; ++number) {
      puzzle.Board[1][1] = number;
      DrawCell(canvas, puzzle, key.Palette, 1, 1);
      usable_ = SameOutside(scratch, empty, TileRect(1, 1));
      numbers_.Canvas().CopyRect(0, NumberTop(number), scratch, TileRect(1, 1));
      canvas.CopyRect(0, 0, empty, whole);
    }
    // Every tile of the empty board is alike: one stands for all, and the rest of the picture is
    // kept without the tiles' pixels (half a megabyte less for the whole run).
    emptyTile_.Canvas().CopyRect(0, 0, empty, first);
    // Reserved to the pixel: grown piece by piece, the vector would leave its smaller copies
    // behind in the heap.
    outside_.reserve(static_cast<size_t>(PictureWidth) * PictureHeight -
                     static_cast<size_t>(TileSide) * TileSide * core::BoardSize * core::BoardSize);
    for (int y = 0; y < PictureHeight; ++y) {
      outsideRowStart_[y] = outside_.size();
      ForEachSpan(y, [&](int left, int width, int32_t column) {
        if (column == 0)
          outside_.insert(outside_.end(), empty.Row(y) + left, empty.Row(y) + left + width);
      });
    }
  }

  const StampKey& Key() const { return key_; }

  bool Draw(graphics::TCanvas& canvas, const core::Puzzle& puzzle) {
    if (!usable_) return false;
    for (int32_t column = 1; column <= core::BoardSize; ++column) {
      for (int32_t row = 1; row <= core::BoardSize; ++row) {
        const int32_t value = puzzle.Board[column][row];
        if (value < 1 || value > core::GapTile) return false;
      }
    }
    if (canvas.Version() == drawnVersion_) {
      DrawChangedTiles(canvas, puzzle);
    } else {
      DrawEveryRow(canvas, puzzle);
    }
    drawn_ = puzzle.Board;
    drawnVersion_ = canvas.Version();
    return true;
  }

 private:
  static int NumberTop(int32_t number) { return (number - 1) * TileSide; }

  // Nothing was drawn since these stamps drew the board `drawn_`: only cells with another value
  // need their tile, which after a move is two tiles.
  void DrawChangedTiles(graphics::TCanvas& canvas, const core::Puzzle& puzzle) const {
    for (int32_t column = 1; column <= core::BoardSize; ++column) {
      for (int32_t row = 1; row <= core::BoardSize; ++row) {
        const int32_t value = puzzle.Board[column][row];
        if (value == drawn_[column][row]) continue;
        const graphics::TRect tile = TileRect(column, row);
        if (value == core::GapTile) {
          canvas.CopyRect(tile.Left, tile.Top, emptyTile_, {0, 0, TileSide, TileSide});
        } else {
          canvas.CopyRect(tile.Left, tile.Top, numbers_,
                          {0, NumberTop(value), TileSide, NumberTop(value) + TileSide});
        }
      }
    }
  }

  // Whatever the bitmap holds, every row is compared with the board's and the differences
  // written, so the changed area is still no more than what differs.
  void DrawEveryRow(graphics::TCanvas& canvas, const core::Puzzle& puzzle) {
    for (int y = 0; y < PictureHeight; ++y) {
      if (RowShown(canvas.Bitmap().Row(y), y, puzzle)) continue;
      // The row is put together from the stamps, then copied in one piece: one long compare
      // costs less than a few short ones.
      uint32_t* row = row_.Row(0);
      ForEachPiece(y, puzzle, [&](int left, int width, const uint32_t* pixels) {
        std::copy_n(pixels, width, row + left);
      });
      canvas.CopyRect(0, y, row_, {0, 0, PictureWidth, 1});
    }
  }

  // Whether the picture's row y already is the board's, compared piece by piece with the stamps:
  // after other drawing most rows usually are, and then nothing needs putting together.
  bool RowShown(const uint32_t* shown, int y, const core::Puzzle& puzzle) const {
    bool same = true;
    ForEachPiece(y, puzzle, [&](int left, int width, const uint32_t* pixels) {
      same = same && std::equal(pixels, pixels + width, shown + left);
    });
    return same;
  }

  // Calls piece(left, width, pixels) for the pieces of the board's row y from left to right:
  // what no tile covers, each tile's row of its number or of the empty tile.
  template <class Piece>
  void ForEachPiece(int y, const core::Puzzle& puzzle, Piece piece) const {
    const uint32_t* outside = outside_.data() + outsideRowStart_[y];
    const int32_t row = TileRowAt(y);
    const int inTile = y - TileStart(row);
    ForEachSpan(y, [&](int left, int width, int32_t column) {
      if (column == 0) {
        piece(left, width, outside);
        outside += width;
        return;
      }
      const int32_t value = puzzle.Board[column][row];
      piece(left, width,
            value == core::GapTile ? emptyTile_.Row(inTile)
                                   : numbers_.Row(NumberTop(value) + inTile));
    });
  }

  // The row of tiles that crosses the picture's row y, 0 for none.
  static int32_t TileRowAt(int y) {
    const int32_t row = (y + 85) / 100;
    if (row < 1 || row > core::BoardSize) return 0;
    const int inTile = y - TileStart(row);
    return inTile >= 0 && inTile < TileSide ? row : 0;
  }

  // Calls span(left, width, column) for the spans of row y from left to right: column 0 for what
  // no tile covers, else the column of the tile that covers the span.
  template <class Span>
  static void ForEachSpan(int y, Span span) {
    int x = 0;
    if (TileRowAt(y) != 0) {
      for (int32_t column = 1; column <= core::BoardSize; ++column) {
        span(x, TileStart(column) - x, 0);
        span(TileStart(column), TileSide, column);
        x = TileStart(column) + TileSide;
      }
    }
    span(x, PictureWidth - x, 0);
  }

  StampKey key_;
  bool usable_ = false;
  // The empty board: one tile, and row by row the pixels no tile covers.
  graphics::TBitmap emptyTile_{TileSide, TileSide};
  std::vector<uint32_t> outside_;
  std::array<size_t, PictureHeight> outsideRowStart_{};
  // The tiles 1 to 15, one below the other.
  graphics::TBitmap numbers_{TileSide, TileSide* HighestNumber};
  graphics::TBitmap row_{PictureWidth, 1};
  // The board these stamps last drew and the canvas version right after.
  core::Grid drawn_{};
  uint64_t drawnVersion_ = 0;
};

}  // namespace

bool DrawBoardFromStamps(graphics::TCanvas& canvas, const core::Puzzle& puzzle,
                         const ThemePalette& palette) {
  graphics::TBitmap& bitmap = canvas.Bitmap();
  if (bitmap.Width() != PictureWidth || bitmap.Height() != PictureHeight) return false;
  // One set is kept: a game keeps its theme and font for the whole run.
  static std::unique_ptr<BoardStamps> stamps;
  const StampKey key = KeyOf(canvas, palette);
  if (!stamps || !(stamps->Key() == key)) stamps = std::make_unique<BoardStamps>(key);
  return stamps->Draw(canvas, puzzle);
}

}  // namespace render
