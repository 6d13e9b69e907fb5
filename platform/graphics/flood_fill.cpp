// Scanline flood fill with an explicit stack of seeds, one per run of the target colour.
#include "platform/graphics/flood_fill.h"

#include <algorithm>
#include <vector>

namespace graphics::raster {

namespace {

struct Seed {
  int X;
  int Y;
};

// Pushes one seed for each run of `target` within [left, right] of row y.
void SeedRuns(const TBitmap& bitmap, int y, int left, int right, uint32_t target,
              std::vector<Seed>& stack) {
  if (y < 0 || y >= bitmap.Height()) return;
  const uint32_t* row = bitmap.Row(y);
  int x = left;
  while (x <= right) {
    if (row[x] != target) {
      ++x;
      continue;
    }
    stack.push_back({x, y});
    while (x <= right && row[x] == target) ++x;
  }
}

}  // namespace

void FloodFill(TBitmap& bitmap, int x, int y, uint32_t target, uint32_t replacement) {
  if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height()) return;
  // Repainting a colour with itself changes nothing, and would never run out of seeds.
  if (target == replacement || bitmap.Row(y)[x] != target) return;
  std::vector<Seed> stack;
  stack.reserve(64);
  stack.push_back({x, y});
  const int width = bitmap.Width();
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    uint32_t* row = bitmap.Row(seed.Y);
    if (row[seed.X] != target) continue;
    int left = seed.X;
    while (left > 0 && row[left - 1] == target) --left;
    int right = seed.X;
    while (right + 1 < width && row[right + 1] == target) ++right;
    std::fill_n(row + left, right - left + 1, replacement);
    SeedRuns(bitmap, seed.Y - 1, left, right, target, stack);
    SeedRuns(bitmap, seed.Y + 1, left, right, target, stack);
  }
}

}  // namespace graphics::raster
