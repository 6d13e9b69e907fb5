// The canvas operations, each painting through the raster helpers and then reporting the change.
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/graphics/copy.h"
#include "platform/graphics/coverage.h"
#include "platform/graphics/flood_fill.h"
#include "platform/graphics/line.h"
#include "platform/graphics/raster.h"
#include "platform/graphics/rounded_rectangle.h"
#include "platform/text/realized_font.h"

namespace graphics {

namespace {

// Takes the corners in either order and turns the excluded edges into inclusive ones: x1 = 10 and
// x2 = 4 give Left 4 and Right 9. The subtraction is done in 64 bits so that the lowest int does
// not overflow.
raster::RoundedRectangle Normalised(int x1, int y1, int x2, int y2, int ellipseWidth,
                                    int ellipseHeight) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // The right and bottom edges are excluded, so an empty rectangle has Right < Left.
  return {x1, y1, int64_t{x2} - 1, int64_t{y2} - 1, ellipseWidth, ellipseHeight};
}

// One counter serves all canvases, which keeps their versions distinct. The first value given out
// is 1, so 0 can stand for "nothing seen yet".
uint64_t NextVersion() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap), version_(NextVersion()) {}

// The area and the version are updated before OnChange runs, so a handler that reads them sees
// this operation included. This happens even when the area is empty.
void TCanvas::Changed(const ChangedArea& area) {
  changed_.Add(area);
  version_ = NextVersion();
  if (OnChange) OnChange();
}

TRect TCanvas::TakeChangedRect() {
  // Operations report areas that may extend past the bitmap; they are clipped here, once.
  const TRect rect = changed_.Within(bitmap_.Width(), bitmap_.Height());
  changed_ = ChangedArea();
  return rect;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) { RoundRect(x1, y1, x2, y2, 0, 0); }

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
  // Left empty for a clear brush, so that only the outline is drawn.
  std::optional<uint32_t> brush;
  if (Brush.Style() == TBrushStyle::bsSolid) brush = ToStoredPixel(Brush.Color());
  const raster::RoundedRectangle shape = Normalised(x1, y1, x2, y2, ellipseWidth, ellipseHeight);
  const raster::PenTip tip(Pen.Width());
  raster::DrawRoundedRectangle(bitmap_, shape, tip, ToStoredPixel(Pen.Color()), brush);
  ChangedArea area;
  // Reach() is added on all four sides although an even pen reaches one pixel less to the right
  // and below. A pen of width 4 covers -2 to +1 but reports -2 to +2: the area may be too large,
  // never too small.
  area.Add(shape.Left - tip.Reach(), shape.Top - tip.Reach(), shape.Right + tip.Reach(),
           shape.Bottom + tip.Reach());
  Changed(area);
}

void TCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  const raster::PenTip tip(Pen.Width());
  raster::DrawLine(bitmap_, tip, ToStoredPixel(Pen.Color()), penX_, penY_, x, y);
  ChangedArea area;
  area.Add(int64_t{std::min(penX_, x)} - tip.Reach(), int64_t{std::min(penY_, y)} - tip.Reach(),
           int64_t{std::max(penX_, x)} + tip.Reach(), int64_t{std::max(penY_, y)} + tip.Reach());
  // Has to follow the area computation, which needs the old pen position. The end pixel was left
  // unpainted, and the next LineTo paints it as its start, so joined lines meet without a gap.
  MoveTo(x, y);
  Changed(area);
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle) {
  // The argument is the colour to be replaced, while the new colour comes from the brush, whose
  // style is not consulted.
  Changed(raster::FloodFill(bitmap_, x, y, ToStoredPixel(color), ToStoredPixel(Brush.Color())));
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const text::HFONT& font = Font.Handle();
  ChangedArea area;
  // The program draws its texts with a clear brush; a solid one gets the old device's box behind
  // upright text only, as a turned box is never drawn here.
  if (Brush.Style() == TBrushStyle::bsSolid && font->Description().Escapement == 0) {
    const int64_t right = int64_t{x} + font->TextWidth(text) - 1;
    // Inclusive edges: a text 30 wide at x = 10 ends at column 39. The box must be painted before
    // the glyphs, which blend with whatever lies under them.
    const int64_t bottom = int64_t{y} + font->CellHeight() - 1;
    raster::FillBox(bitmap_, x, y, right, bottom, ToStoredPixel(Brush.Color()));
    area.Add(x, y, right, bottom);
  }
  const uint32_t word = ToStoredPixel(Font.Color());
  for (const text::PlacedGlyph& glyph : font->Layout(text)) {
    raster::BlendCoverage(bitmap_, x, y, glyph, word);
    const int64_t left = int64_t{x} + glyph.Left;
    const int64_t top = int64_t{y} + glyph.Top;
    // Each glyph's own box is added because a glyph may extend outside the character cells, and a
    // turned text has no cell box here.
    area.Add(left, top, left + glyph.Width - 1, top + glyph.Height - 1);
  }
  Changed(area);
}

void TCanvas::CopyRect(int x, int y, const TBitmap& picture, const TRect& source) {
  Changed(raster::CopyChangedRows(bitmap_, x, y, picture, source));
}

int TCanvas::TextWidth(std::string_view text) { return Font.Handle()->TextWidth(text); }

int TCanvas::TextHeight(std::string_view) { return Font.Handle()->CellHeight(); }

}  // namespace graphics
