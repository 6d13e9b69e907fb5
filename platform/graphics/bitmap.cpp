// The retained bitmap: a block of XRGB words and the canvas made for it on demand.
#include "platform/graphics/bitmap.h"

#include <algorithm>

#include "platform/graphics/canvas.h"

namespace graphics {

namespace {
int NonNegative(int value) { return value < 0 ? 0 : value; }
}  // namespace

// Negative sizes become 0 and give an empty bitmap. The initialisers run in declaration order, so
// own_ is already sized when pixels_ takes its address. The zero words make a new bitmap black.
TBitmap::TBitmap(int width, int height)
    : width_(NonNegative(width)),
      height_(NonNegative(height)),
      own_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u),
      pixels_(own_.data()) {}

TBitmap::~TBitmap() = default;

void TBitmap::MoveInto(uint32_t* storage) {
  // Without this return, storage equal to own_'s words would be freed by the swap below while
  // pixels_ still pointed at it.
  if (storage == pixels_) return;
  std::copy_n(pixels_, static_cast<size_t>(width_) * height_, storage);
  pixels_ = storage;
  // Swapping with an empty vector releases the memory, whereas clear() would keep the capacity.
  std::vector<uint32_t>().swap(own_);
}

void TBitmap::ReturnStorage() {
  if (pixels_ == own_.data()) return;
  // Reads the lent storage, which must therefore still be alive.
  own_.assign(pixels_, pixels_ + static_cast<size_t>(width_) * height_);
  pixels_ = own_.data();
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  return FromStoredPixel(Row(y)[x]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = ToStoredPixel(color);
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}

}  // namespace graphics
