// Clipped spans and the round pen tip.
#include "platform/graphics/raster.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace graphics::raster {

// A wchar_t is a 32-bit unit here, so the C library's tuned wmemset fills pixel words.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));

void FillWords(uint32_t* words, size_t count, uint32_t word) {
  // Outline pixels and short runs are cheaper without the library call.
  constexpr size_t kShortRun = 16;
  if (count < kShortRun) {
    for (size_t i = 0; i < count; ++i) words[i] = word;
    return;
  }
  std::wmemset(reinterpret_cast<wchar_t*>(words), static_cast<wchar_t>(word), count);
}

void FillSpan(TBitmap& bitmap, int64_t y, int64_t x0, int64_t x1, uint32_t word) {
  if (y < 0 || y >= bitmap.Height()) return;
  const int64_t left = std::max<int64_t>(x0, 0);
  const int64_t right = std::min<int64_t>(x1, bitmap.Width() - 1);
  if (left > right) return;
  FillWords(bitmap.Row(static_cast<int>(y)) + left, static_cast<size_t>(right - left + 1), word);
}

void FillBox(TBitmap& bitmap, int64_t left, int64_t top, int64_t right, int64_t bottom,
             uint32_t word) {
  const int64_t first = std::max<int64_t>(top, 0);
  const int64_t last = std::min<int64_t>(bottom, bitmap.Height() - 1);
  if (first > last) return;
  // Whole rows lie end to end, so a box as wide as the bitmap is one run.
  if (left <= 0 && right >= bitmap.Width() - 1) {
    FillWords(bitmap.Row(static_cast<int>(first)),
              static_cast<size_t>(last - first + 1) * static_cast<size_t>(bitmap.Width()), word);
    return;
  }
  for (int64_t y = first; y <= last; ++y) FillSpan(bitmap, y, left, right, word);
}

// Wider than any bitmap this program makes; keeps an absurd pen width from exhausting memory.
constexpr int kWidestTip = 1 << 14;

PenTip::PenTip(int width) {
  const int size = std::clamp(width, 1, kWidestTip);
  top_ = -(size / 2);
  reach_ = size / 2;
  // An even disc is centred on the corner between pixels, an odd one on its middle pixel.
  const double centre = size % 2 == 0 ? 0.5 : 0.0;
  const double radiusSquared = (size / 2.0) * (size / 2.0);
  rows_.reserve(size);
  for (int dy = top_; dy < top_ + size; ++dy) {
    const double fromCentreY = dy + centre;
    const double halfChord = std::sqrt(radiusSquared - fromCentreY * fromCentreY);
    rows_.push_back({static_cast<int>(std::ceil(-halfChord - centre)),
                     static_cast<int>(std::floor(halfChord - centre))});
  }
}

void PenTip::StampRun(TBitmap& bitmap, int64_t y, int64_t x0, int64_t x1, uint32_t word) const {
  const int64_t rowCount = static_cast<int64_t>(rows_.size());
  // Only the disc rows that land on the bitmap, so a huge pen costs no more than the bitmap.
  const int64_t first = std::max<int64_t>(0, -(y + top_));
  const int64_t last = std::min<int64_t>(rowCount, bitmap.Height() - (y + top_));
  for (int64_t i = first; i < last; ++i) {
    const Row& row = rows_[static_cast<size_t>(i)];
    FillSpan(bitmap, y + top_ + i, x0 + row.Left, x1 + row.Right, word);
  }
}

}  // namespace graphics::raster
