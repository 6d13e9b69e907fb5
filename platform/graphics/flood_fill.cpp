// Scanline flood fill with an explicit stack of segments (Heckbert's seed fill): each popped
// segment is a filled span whose neighbouring row is still to be explored, so no row is rescanned
// in full and every pixel of the region is read about once.
#include "platform/graphics/flood_fill.h"

#include <vector>

#include "platform/graphics/raster.h"

namespace graphics::raster {

namespace {

struct Segment {
  int Y;     // the row to explore
  int Left;  // the span of the row Y - Direction that is already filled
  int Right;
  int Direction;
};

class SegmentStack {
 public:
  explicit SegmentStack(int height) : height_(height) { segments_.reserve(64); }
  void Push(int y, int left, int right, int direction) {
    if (y >= 0 && y < height_) segments_.push_back({y, left, right, direction});
  }
  bool Pop(Segment& segment) {
    if (segments_.empty()) return false;
    segment = segments_.back();
    segments_.pop_back();
    return true;
  }

 private:
  int height_;
  std::vector<Segment> segments_;
};

// The first index from `from` on (below `limit`) whose word is not `target`. Blocks of eight are
// tested without a branch per pixel, since the long runs of a fill are the bulk of its time.
int RunEnd(const uint32_t* row, int from, int limit, uint32_t target) {
  constexpr int kBlock = 8;
  int i = from;
  for (; i + kBlock <= limit; i += kBlock) {
    uint32_t differs = 0;
    for (int k = 0; k < kBlock; ++k) differs |= row[i + k] ^ target;
    if (differs != 0) break;
  }
  while (i < limit && row[i] == target) ++i;
  return i;
}

}  // namespace

ChangedArea FloodFill(TBitmap& bitmap, int x, int y, uint32_t target, uint32_t replacement) {
  ChangedArea changed;
  if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height()) return changed;
  // Repainting a colour with itself changes nothing, and would never run out of segments.
  if (target == replacement || bitmap.Row(y)[x] != target) return changed;
  const int width = bitmap.Width();
  SegmentStack stack(bitmap.Height());
  // The seed's own row is explored first, as if the row below were its parent; the row below
  // is then explored under the seed from the seed's row.
  stack.Push(y + 1, x, x, 1);
  stack.Push(y, x, x, -1);
  Segment segment;
  while (stack.Pop(segment)) {
    uint32_t* row = bitmap.Row(segment.Y);
    const int forward = segment.Direction;
    int column = segment.Left;
    while (column <= segment.Right) {
      if (row[column] != target) {
        ++column;
        continue;
      }
      int left = column;
      // Only a run that touches the parent's first pixel can reach out to its left.
      if (column == segment.Left) {
        while (left > 0 && row[left - 1] == target) --left;
      }
      const int right = RunEnd(row, column, width, target) - 1;
      FillWords(row + left, static_cast<size_t>(right - left + 1), replacement);
      changed.Add(left, segment.Y, right, segment.Y);
      stack.Push(segment.Y + forward, left, right, forward);
      // Where the run overhangs its parent, the parent's row may go on beyond the parent span.
      if (left < segment.Left) stack.Push(segment.Y - forward, left, segment.Left - 1, -forward);
      if (right > segment.Right)
        stack.Push(segment.Y - forward, segment.Right + 1, right, -forward);
      column = right + 2;
    }
  }
  return changed;
}

}  // namespace graphics::raster
