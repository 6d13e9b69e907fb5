// PNG output through libpng's simplified writer: 8-bit RGB, no alpha.
#include "platform/graphics/png.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace graphics {

bool SaveBitmapToPng(const TBitmap& bitmap, const std::string& path) {
  // PNG has no images of zero width or height.
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return false;
  const size_t count = static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height());
  std::vector<uint8_t> rgb(count * 3);
  const uint32_t* pixels = bitmap.Pixels();
  for (size_t i = 0; i < count; ++i) {
    // Shifting takes the channels out by value, whatever the machine's byte order: the word
    // 0x00102030 becomes the bytes 0x10, 0x20, 0x30.
    rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
  }
  png_image image;
  // The simplified API expects a cleared structure with the version set before the call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that rows are packed without padding, as rgb is. The other 0
  // asks for no conversion to 8 bits.
  const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return written != 0;
}

}  // namespace graphics
