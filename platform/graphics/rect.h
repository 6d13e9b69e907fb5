// Rectangles of pixels: TRect as the old framework has it, and the box that drawing changed.
#pragma once

#include <algorithm>
#include <cstdint>

namespace graphics {

// Left and Top included, Right and Bottom excluded, as in the old framework.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect&) const = default;
};

// The smallest rectangle around everything added to it, kept within a bitmap of the given size;
// the part of a bitmap that must reach the screen again.
class ChangedArea {
 public:
  // Adds the pixels from (left, top) to (right, bottom), both inclusive.
  void Add(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (right < left || bottom < top) return;
    left_ = std::min(left_, left);
    top_ = std::min(top_, top);
    right_ = std::max(right_, right);
    bottom_ = std::max(bottom_, bottom);
  }
  void Add(const ChangedArea& other) { Add(other.left_, other.top_, other.right_, other.bottom_); }
  // The area clipped to the bitmap; an empty TRect when nothing of it lies on the bitmap.
  TRect Within(int width, int height) const {
    if (right_ < 0 || bottom_ < 0 || left_ >= width || top_ >= height) return {};
    return {static_cast<int>(std::max<int64_t>(left_, 0)),
            static_cast<int>(std::max<int64_t>(top_, 0)),
            static_cast<int>(std::min<int64_t>(right_ + 1, width)),
            static_cast<int>(std::min<int64_t>(bottom_ + 1, height))};
  }

 private:
  int64_t left_ = INT64_MAX;
  int64_t top_ = INT64_MAX;
  int64_t right_ = INT64_MIN;
  int64_t bottom_ = INT64_MIN;
};

}  // namespace graphics
