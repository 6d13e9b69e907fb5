// Pixel access for screenshots, and the palette look-up.
#include "picture.h"

#include <cstdio>
#include <stdexcept>

namespace e2e {

// Bounds-checked reads of packed RGB bytes, on which box tests, copies and down-sampling are
// built, all going through At. Theme detection reads one pixel of a title screen and matches it
// exactly against the backdrops in kThemes.
std::string Describe(Rgb colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.R, colour.G, colour.B);
  return text;
}

Picture::Picture(int width, int height, std::vector<uint8_t> rgb) : width_(width), height_(height), rgb_(std::move(rgb)) {
  // Checks rgb_, as the parameter has already been moved from.
  if (rgb_.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    throw std::invalid_argument("picture data does not match its size");
  }
}

Rgb Picture::At(int x, int y) const {
  // Without the x check, x == width_ would silently read the next row's first pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the picture");
  // Rows are stored top down without padding: in a 520-wide picture, (5, 5) starts at byte (5 *
  // 520 + 5) * 3 = 7815.
  const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return {rgb_[offset], rgb_[offset + 1], rgb_[offset + 2]};
}

// An inverted box holds no pixels and yields true here, but false from AnyOf.
bool Picture::AllOf(int left, int top, int right, int bottom, Rgb colour) const {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (At(x, y) != colour) return false;
    }
  }
  return true;
}

bool Picture::AnyOf(int left, int top, int right, int bottom, Rgb colour) const {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (At(x, y) == colour) return true;
    }
  }
  return false;
}

Picture Picture::Sampled(int scale) const {
  std::vector<uint8_t> pixels;
  // Partial blocks are dropped to match the divisions below: width 5 at scale 2 takes x = 0 and 2,
  // and 5 / 2 = 2. The scale must be positive, or the loops never advance.
  for (int y = 0; y + scale <= height_; y += scale) {
    for (int x = 0; x + scale <= width_; x += scale) {
      const Rgb colour = At(x, y);
      pixels.insert(pixels.end(), {colour.R, colour.G, colour.B});
    }
  }
  return Picture(width_ / scale, height_ / scale, std::move(pixels));
}

std::vector<uint8_t> Picture::Box(int left, int top, int right, int bottom) const {
  std::vector<uint8_t> pixels;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const Rgb colour = At(x, y);
      pixels.insert(pixels.end(), {colour.R, colour.G, colour.B});
    }
  }
  return pixels;
}

std::optional<Theme> ThemeOfBackdrop(Rgb colour) {
  for (const Theme& theme : kThemes) {
    // The backdrops all differ, so at most one theme matches.
    if (theme.Backdrop == colour) return theme;
  }
  return std::nullopt;
}

std::optional<Theme> ThemeOfTitle(const Picture& title) { return ThemeOfBackdrop(title.At(5, 5)); }

}  // namespace e2e
