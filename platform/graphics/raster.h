// Clipped spans and the round pen tip that every shape and line of the canvas is painted with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace graphics::raster {

// Sets count words from `words` on; the bulk of every fill goes through here.
void FillWords(uint32_t* words, size_t count, uint32_t word);

// Paints pixels x0 to x1 (inclusive) of row y; anything outside the bitmap is skipped, so
// coordinates far beyond the int range of the bitmap are safe.
void FillSpan(TBitmap& bitmap, int64_t y, int64_t x0, int64_t x1, uint32_t word);

// Paints the pixels from (left, top) to (right, bottom), inclusive, clipped to the bitmap.
void FillBox(TBitmap& bitmap, int64_t left, int64_t top, int64_t right, int64_t bottom,
             uint32_t word);

// The disc a pen of the given width stamps around each pixel of a thin path. An even width has
// no middle pixel: its disc reaches width / 2 pixels before the pixel and width / 2 - 1 after it.
class PenTip {
 public:
  explicit PenTip(int width);

  // How far the disc reaches from its pixel in any direction.
  int Reach() const { return reach_; }
  // Paints the union of the discs centred on pixels x0 to x1 of row y.
  void StampRun(TBitmap& bitmap, int64_t y, int64_t x0, int64_t x1, uint32_t word) const;

 private:
  struct Row {
    int Left;
    int Right;
  };
  int top_;
  int reach_;
  std::vector<Row> rows_;
};

}  // namespace graphics::raster
