// The canvas of a bitmap, with the old graphics device's drawing rules.
//
// The rules, exactly as the drawing relies on them:
// - Rectangle(x1, y1, x2, y2) is outlined with the pen and filled with the brush; with a pen of
//   width 1 it covers x1 to x2 - 1 and y1 to y2 - 1: the right and bottom edges are excluded.
//   RoundRect likewise, its corners rounded by the given ellipse.
// - A line paints its start pixel and not its end pixel (Bresenham, halves rounded away from the
//   start); a line of zero length paints nothing. A pen wider than 1 pixel is centred on the line
//   and on a shape's outline: a disc of the pen's width is stamped on every pixel of the thin path,
//   which gives round ends and corners; an even width w reaches w / 2 pixels to the left and above
//   and w / 2 - 1 to the right and below (width 4 covers rows y - 2 to y + 1 of a level line).
//   Nothing is painted outside the bitmap.
// - FloodFill in surface mode repaints, in the brush colour, the pixels of exactly the given
//   colour that are 4-connected to the seed; a seed of another colour paints nothing.
// - Text is placed by the top-left corner of its character cells, in its own turned frame for a
//   turned font; with a clear brush no background is painted. Glyphs are anti-aliased and blended
//   in the font colour. A solid brush paints the cell box (x, y, x + width, y + cell height) first,
//   for upright text only: the program draws every text with a clear brush.
// - Setting the brush colour makes a clear brush solid; setting the style to clear makes the
//   colour white.
// - CopyRect copies a block of another bitmap unscaled and writes only the pixels that differ.
// Every drawing operation calls OnChange, so the window knows to repaint, and adds what it may have
// painted to the changed area, so the window repaints only that.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/graphics/rect.h"
#include "platform/text/font.h"

namespace graphics {

class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  int Width() const { return width_; }
  void SetWidth(int width) { width_ = width < 1 ? 1 : width; }

 private:
  TColor color_ = clBlack;
  int width_ = 1;
};

enum class TBrushStyle { bsSolid, bsClear };

class TBrush {
 public:
  TColor Color() const { return color_; }
  // Makes a clear brush solid again.
  void SetColor(TColor color) {
    color_ = color;
    style_ = TBrushStyle::bsSolid;
  }
  TBrushStyle Style() const { return style_; }
  // A clear brush also gets the colour white.
  void SetStyle(TBrushStyle style) {
    style_ = style;
    if (style == TBrushStyle::bsClear) color_ = clWhite;
  }

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

enum class TFillStyle { fsSurface };

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap);

  TPen Pen;
  TBrush Brush;
  text::TFont Font;

  void Rectangle(int x1, int y1, int x2, int y2);
  void RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void FloodFill(int x, int y, TColor color, TFillStyle style);
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  // Copies the `source` block of the picture with its top-left corner at (x, y).
  void CopyRect(int x, int y, const TBitmap& picture, const TRect& source);

  TBitmap& Bitmap() { return bitmap_; }
  // Called after every drawing operation.
  std::function<void()> OnChange;
  // The part of the bitmap drawn on since the last call, which then starts afresh.
  TRect TakeChangedRect();
  // A new value after every drawing operation, never shared with another canvas: whoever keeps
  // the value knows whether the bitmap was drawn on since (SetPixel and Row go around it).
  uint64_t Version() const { return version_; }

 private:
  void Changed(const ChangedArea& area);

  TBitmap& bitmap_;
  ChangedArea changed_;
  int penX_ = 0;
  int penY_ = 0;
  uint64_t version_;
};

}  // namespace graphics
