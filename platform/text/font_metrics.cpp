// Font heights to em sizes and cells, from the face's Windows ascent and descent.
#include "platform/text/font_metrics.h"

#include <cmath>
#include <cstdlib>

namespace text {

CellMetrics ComputeCellMetrics(int32_t height, const FaceDesignMetrics& face) {
  const int designCell = face.WinAscent + face.WinDescent;
  if (face.UnitsPerEm <= 0 || designCell <= 0) return {};
  if (height == 0) height = kDefaultFontHeight;
  CellMetrics metrics;
  if (height > 0) {
    metrics.EmPixels = static_cast<double>(height) * face.UnitsPerEm / designCell;
    metrics.Ascent =
        static_cast<int>(std::lround(static_cast<double>(face.WinAscent) * height / designCell));
    // The cell is exactly the height asked for; the descent takes what rounding left.
    metrics.Descent = height - metrics.Ascent;
  } else {
    metrics.EmPixels = -static_cast<double>(height);
    const double scale = metrics.EmPixels / face.UnitsPerEm;
    metrics.Ascent = static_cast<int>(std::lround(face.WinAscent * scale));
    metrics.Descent = static_cast<int>(std::lround(face.WinDescent * scale));
  }
  metrics.CellHeight = metrics.Ascent + metrics.Descent;
  return metrics;
}

int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator) {
  const int64_t product = static_cast<int64_t>(value) * numerator;
  const int64_t magnitude =
      (std::llabs(product) * 2 + std::llabs(denominator)) / (2 * std::llabs(denominator));
  const bool negative = (product < 0) != (denominator < 0);
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace text
