// A retained 32-bit bitmap, stored in the window surface's own pixel order so showing it is a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/color.h"

namespace graphics {

class TCanvas;

class TBitmap {
 public:
  TBitmap(int width, int height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The colour of one pixel as a TColor; black outside the bitmap.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  // Rows of 0x00RRGGBB words (SDL's XRGB8888), Width() words apart.
  const uint32_t* Pixels() const { return pixels_; }
  uint32_t* Row(int y) { return pixels_ + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_ + static_cast<size_t>(y) * width_; }

  // From now on the pixels live in `storage` (Width() x Height() words, rows Width() words apart),
  // such as the window's own surface, so the picture is not held twice. The caller keeps the
  // storage alive until ReturnStorage.
  void MoveInto(uint32_t* storage);
  // The pixels, as they are, back in memory of the bitmap's own.
  void ReturnStorage();

  // Made at the first request and kept for the bitmap's life.
  TCanvas& Canvas();

 private:
  int width_;
  int height_;
  std::vector<uint32_t> own_;
  // own_'s words, or the storage lent by MoveInto.
  uint32_t* pixels_;
  std::unique_ptr<TCanvas> canvas_;
};

// TColor (0x00BBGGRR) and the stored word (0x00RRGGBB) hold the same bytes in opposite order.
constexpr uint32_t ToStoredPixel(TColor color) {
  return (color & 0x0000FF) << 16 | (color & 0x00FF00) | (color & 0xFF0000) >> 16;
}
constexpr TColor FromStoredPixel(uint32_t pixel) { return ToStoredPixel(pixel & 0xFFFFFF); }

}  // namespace graphics
