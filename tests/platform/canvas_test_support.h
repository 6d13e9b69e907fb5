// Helpers shared by the canvas tests: a bitmap painted in one colour, and reading its pixels back.
#pragma once

#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"

namespace graphics::test {

inline void PaintAll(TBitmap& bitmap, TColor color) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, color);
}

inline int CountPixels(const TBitmap& bitmap, TColor color) {
  int count = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) count += bitmap.Pixel(x, y) == color;
  return count;
}

inline std::vector<TColor> Snapshot(const TBitmap& bitmap) {
  std::vector<TColor> pixels;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(bitmap.Pixel(x, y));
  return pixels;
}

}  // namespace graphics::test
