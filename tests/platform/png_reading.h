// Reads a PNG file back as 8-bit RGB with libpng, for tests of the pictures the program writes.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;  // empty when the file could not be read

  // As 0x00BBGGRR, the canvas's colour layout.
  uint32_t ColorAt(int x, int y) const {
    const uint8_t* pixel = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
    return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
  }
};

inline RgbImage ReadPngRgb(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return {static_cast<int>(image.width), static_cast<int>(image.height), std::move(rgb)};
}
