// PNG output, read back with libpng: every pixel survives the trip; an unwritable path fails.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png.h"

namespace graphics {
namespace {

std::vector<uint8_t> ReadRgb(const std::string& path, int& width, int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgb;
}

TEST(SaveBitmapToPng, WritesEveryPixelAsRgb) {
  TBitmap bitmap(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bitmap.SetPixel(x, y, RGB(x * 36, y * 60, 255 - x * y * 7));
  const std::string path = ::testing::TempDir() + "canvas_round_trip.png";
  ASSERT_TRUE(SaveBitmapToPng(bitmap, path));

  int width = 0;
  int height = 0;
  const std::vector<uint8_t> rgb = ReadRgb(path, width, height);
  ASSERT_EQ(width, 7);
  ASSERT_EQ(height, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      const uint8_t* pixel = &rgb[(y * 7 + x) * 3];
      EXPECT_EQ(RGB(pixel[0], pixel[1], pixel[2]), bitmap.Pixel(x, y)) << x << ", " << y;
    }
  }
  std::remove(path.c_str());
}

TEST(SaveBitmapToPng, FailsCleanlyWhereNothingCanBeWritten) {
  TBitmap bitmap(4, 4);
  EXPECT_FALSE(SaveBitmapToPng(bitmap, ::testing::TempDir() + "no/such/folder/x.png"));
  EXPECT_FALSE(SaveBitmapToPng(TBitmap(0, 3), ::testing::TempDir() + "empty.png"));
}

}  // namespace
}  // namespace graphics
