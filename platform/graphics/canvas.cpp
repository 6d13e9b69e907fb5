// The canvas operations, each painting through the raster helpers and then reporting the change.
#include "platform/graphics/canvas.h"

#include <optional>
#include <utility>

#include "platform/graphics/coverage.h"
#include "platform/graphics/flood_fill.h"
#include "platform/graphics/line.h"
#include "platform/graphics/raster.h"
#include "platform/graphics/rounded_rectangle.h"
#include "platform/text/realized_font.h"

namespace graphics {

namespace {

raster::RoundedRectangle Normalised(int x1, int y1, int x2, int y2, int ellipseWidth,
                                    int ellipseHeight) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // The right and bottom edges are excluded, so an empty rectangle has Right < Left.
  return {x1, y1, int64_t{x2} - 1, int64_t{y2} - 1, ellipseWidth, ellipseHeight};
}

}  // namespace

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

void TCanvas::Changed() {
  if (OnChange) OnChange();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) { RoundRect(x1, y1, x2, y2, 0, 0); }

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
  std::optional<uint32_t> brush;
  if (Brush.Style() == TBrushStyle::bsSolid) brush = ToStoredPixel(Brush.Color());
  raster::DrawRoundedRectangle(bitmap_, Normalised(x1, y1, x2, y2, ellipseWidth, ellipseHeight),
                               raster::PenTip(Pen.Width()), ToStoredPixel(Pen.Color()), brush);
  Changed();
}

void TCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  raster::DrawLine(bitmap_, raster::PenTip(Pen.Width()), ToStoredPixel(Pen.Color()), penX_, penY_,
                   x, y);
  MoveTo(x, y);
  Changed();
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle) {
  raster::FloodFill(bitmap_, x, y, ToStoredPixel(color), ToStoredPixel(Brush.Color()));
  Changed();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const text::HFONT& font = Font.Handle();
  // The program draws its texts with a clear brush; a solid one gets the old device's box behind
  // upright text only, as a turned box is never drawn here.
  if (Brush.Style() == TBrushStyle::bsSolid && font->Description().Escapement == 0) {
    raster::FillBox(bitmap_, x, y, int64_t{x} + font->TextWidth(text) - 1,
                    int64_t{y} + font->CellHeight() - 1, ToStoredPixel(Brush.Color()));
  }
  const uint32_t word = ToStoredPixel(Font.Color());
  for (const text::PlacedGlyph& glyph : font->Layout(text)) {
    raster::BlendCoverage(bitmap_, x, y, glyph, word);
  }
  Changed();
}

int TCanvas::TextWidth(std::string_view text) { return Font.Handle()->TextWidth(text); }

int TCanvas::TextHeight(std::string_view) { return Font.Handle()->CellHeight(); }

}  // namespace graphics
