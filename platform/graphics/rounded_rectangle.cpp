// Rows of a rounded rectangle: its span on each row, then the outline as runs of each row.
#include "platform/graphics/rounded_rectangle.h"

#include <algorithm>
#include <cmath>

namespace graphics::raster {

namespace {

struct Span {
  int64_t Left = 1;
  int64_t Right = 0;
  bool Empty() const { return Left > Right; }
};

class RowSpans {
 public:
  explicit RowSpans(const RoundedRectangle& shape) : shape_(shape) {
    const double width = static_cast<double>(shape.Right - shape.Left + 1);
    const double height = static_cast<double>(shape.Bottom - shape.Top + 1);
    radiusX_ = std::clamp(static_cast<double>(shape.EllipseWidth), 0.0, width) / 2;
    radiusY_ = std::clamp(static_cast<double>(shape.EllipseHeight), 0.0, height) / 2;
  }

  bool Square() const { return radiusX_ == 0 || radiusY_ == 0; }

  // The pixels of row y whose centres lie inside the shape.
  Span At(int64_t y) const {
    if (y < shape_.Top || y > shape_.Bottom) return {};
    if (Square()) return {shape_.Left, shape_.Right};
    const double centreY = static_cast<double>(y) + 0.5;
    const double top = static_cast<double>(shape_.Top) + radiusY_;
    const double bottom = static_cast<double>(shape_.Bottom) + 1 - radiusY_;
    const double intoCorner = centreY < top ? top - centreY : centreY > bottom ? centreY - bottom : 0;
    const double ratio = intoCorner / radiusY_;
    const double inset = radiusX_ * (1 - std::sqrt(std::max(0.0, 1 - ratio * ratio)));
    return {static_cast<int64_t>(std::ceil(static_cast<double>(shape_.Left) + inset - 0.5)),
            static_cast<int64_t>(std::floor(static_cast<double>(shape_.Right) + 1 - inset - 0.5))};
  }

 private:
  const RoundedRectangle& shape_;
  double radiusX_ = 0;
  double radiusY_ = 0;
};

}  // namespace

void DrawRoundedRectangle(TBitmap& bitmap, const RoundedRectangle& shape, const PenTip& tip,
                          uint32_t penWord, std::optional<uint32_t> brushWord) {
  if (shape.Left > shape.Right || shape.Top > shape.Bottom) return;
  const RowSpans spans(shape);
  // Most boxes here are outlined in their fill colour: then they are a plain block of pixels.
  if (spans.Square() && tip.Reach() == 0 && brushWord == penWord) {
    FillBox(bitmap, shape.Left, shape.Top, shape.Right, shape.Bottom, penWord);
    return;
  }
  // A one-pixel pen stays on its own row, so fill and outline go together row by row; a wider
  // pen reaches into the rows around it and is stamped after the whole fill.
  const bool penAfterFill = tip.Reach() > 0;
  if (brushWord && penAfterFill) {
    const int64_t last = std::min<int64_t>(shape.Bottom, bitmap.Height() - 1);
    for (int64_t y = std::max<int64_t>(shape.Top, 0); y <= last; ++y) {
      const Span span = spans.At(y);
      FillSpan(bitmap, y, span.Left, span.Right, *brushWord);
    }
  }
  // Rows whose pen tip can still reach the bitmap.
  const int64_t first = std::max<int64_t>(shape.Top, -tip.Reach());
  const int64_t last = std::min<int64_t>(shape.Bottom, bitmap.Height() - 1 + tip.Reach());
  for (int64_t y = first; y <= last; ++y) {
    const Span span = spans.At(y);
    if (span.Empty()) continue;
    const Span above = spans.At(y - 1);
    const Span below = spans.At(y + 1);
    // The pixels of the row whose four neighbours all lie in the shape.
    const int64_t innerLeft = std::max({span.Left + 1, above.Left, below.Left});
    const int64_t innerRight = std::min({span.Right - 1, above.Right, below.Right});
    if (above.Empty() || below.Empty() || innerLeft > innerRight) {
      tip.StampRun(bitmap, y, span.Left, span.Right, penWord);
      continue;
    }
    if (brushWord && !penAfterFill) FillSpan(bitmap, y, innerLeft, innerRight, *brushWord);
    tip.StampRun(bitmap, y, span.Left, innerLeft - 1, penWord);
    tip.StampRun(bitmap, y, innerRight + 1, span.Right, penWord);
  }
}

}  // namespace graphics::raster
