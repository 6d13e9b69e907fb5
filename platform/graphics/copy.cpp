// Row-by-row copy that compares first, so an unchanged picture leaves nothing to repaint.
#include "platform/graphics/copy.h"

#include <algorithm>
#include <cstring>

namespace graphics::raster {

ChangedArea CopyChangedRows(TBitmap& target, int x, int y, const TBitmap& source, TRect from) {
  // In source coordinates: the part of `from` that lies on the source and lands on the target.
  const int64_t shiftX = int64_t{x} - from.Left;
  const int64_t shiftY = int64_t{y} - from.Top;
  const int64_t left = std::max<int64_t>({from.Left, 0, -shiftX});
  const int64_t top = std::max<int64_t>({from.Top, 0, -shiftY});
  const int64_t right = std::min<int64_t>({from.Right, source.Width(), target.Width() - shiftX});
  const int64_t bottom =
      std::min<int64_t>({from.Bottom, source.Height(), target.Height() - shiftY});
  ChangedArea changed;
  if (right <= left || bottom <= top) return changed;
  const int64_t width = right - left;
  for (int64_t row = top; row < bottom; ++row) {
    const uint32_t* sourceRow = source.Row(static_cast<int>(row)) + left;
    uint32_t* targetRow = target.Row(static_cast<int>(row + shiftY)) + (left + shiftX);
    if (std::memcmp(targetRow, sourceRow, static_cast<size_t>(width) * sizeof(uint32_t)) == 0)
      continue;
    // Only the span from the first to the last differing word is written and reported.
    int64_t first = 0;
    while (targetRow[first] == sourceRow[first]) ++first;
    int64_t last = width - 1;
    while (targetRow[last] == sourceRow[last]) --last;
    std::memcpy(targetRow + first, sourceRow + first,
                static_cast<size_t>(last - first + 1) * sizeof(uint32_t));
    changed.Add(left + shiftX + first, row + shiftY, left + shiftX + last, row + shiftY);
  }
  return changed;
}

}  // namespace graphics::raster
