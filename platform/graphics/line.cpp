// Bresenham's line, clipped along its major axis so that far-off end points cost nothing.
#include "platform/graphics/line.h"

#include <algorithm>
#include <cstdlib>

namespace graphics::raster {

namespace {

// The steps k (0 <= k < count) at which start + k * sign lies within [low, high].
void ClipSteps(int64_t start, int64_t sign, int64_t low, int64_t high, int64_t count,
               int64_t& first, int64_t& last) {
  if (sign > 0) {
    first = std::max<int64_t>(0, low - start);
    last = std::min<int64_t>(count - 1, high - start);
  } else {
    first = std::max<int64_t>(0, start - high);
    last = std::min<int64_t>(count - 1, start - low);
  }
}

}  // namespace

void DrawLine(TBitmap& bitmap, const PenTip& tip, uint32_t word, int64_t x0, int64_t y0,
              int64_t x1, int64_t y1) {
  const int64_t dx = std::llabs(x1 - x0);
  const int64_t dy = std::llabs(y1 - y0);
  const int64_t sx = x1 < x0 ? -1 : 1;
  const int64_t sy = y1 < y0 ? -1 : 1;
  const bool xMajor = dx >= dy;
  const int64_t major = xMajor ? dx : dy;
  const int64_t minor = xMajor ? dy : dx;
  if (major == 0) return;

  const int64_t margin = tip.Reach();
  const int64_t majorStart = xMajor ? x0 : y0;
  const int64_t majorSign = xMajor ? sx : sy;
  const int64_t majorSize = xMajor ? bitmap.Width() : bitmap.Height();
  int64_t first = 0;
  int64_t last = 0;
  ClipSteps(majorStart, majorSign, -margin, majorSize - 1 + margin, major, first, last);
  if (first > last) return;

  // The minor offset at step k is k * minor / major rounded to nearest, halves away from the
  // start: floor((2k * minor + major) / (2 * major)), kept as quotient and remainder.
  const __int128 numerator = static_cast<__int128>(2 * first) * minor + major;
  const int64_t denominator = 2 * major;
  int64_t offset = static_cast<int64_t>(numerator / denominator);
  int64_t remainder = static_cast<int64_t>(numerator % denominator);
  const int64_t minorSign = xMajor ? sy : sx;
  for (int64_t k = first; k <= last; ++k) {
    const int64_t along = majorStart + majorSign * k;
    const int64_t across = (xMajor ? y0 : x0) + minorSign * offset;
    const int64_t x = xMajor ? along : across;
    const int64_t y = xMajor ? across : along;
    tip.StampRun(bitmap, y, x, x, word);
    remainder += 2 * minor;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

}  // namespace graphics::raster
