// PNG output, read back with libpng: every pixel survives the trip; an unwritable path fails.
#include "platform/graphics/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/graphics/bitmap.h"
#include "tests/platform/png_reading.h"

namespace graphics {
namespace {

// Saves small bitmaps with SaveBitmapToPng, reads the file back through ReadPngRgb and compares
// every pixel, then checks the cases where saving must return false.
TEST(SaveBitmapToPng, WritesEveryPixelAsRgb) {
  // Unequal sides make swapped axes show, and the colour formula keeps each channel within 0 to
  // 255.
  TBitmap bitmap(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bitmap.SetPixel(x, y, RGB(x * 36, y * 60, 255 - x * y * 7));
  const std::string path = ::testing::TempDir() + "canvas_round_trip.png";
  ASSERT_TRUE(SaveBitmapToPng(bitmap, path));

  const RgbImage image = ReadPngRgb(path);
  ASSERT_EQ(image.Width, 7);
  ASSERT_EQ(image.Height, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(image.ColorAt(x, y), bitmap.Pixel(x, y)) << x << ", " << y;
    }
  }
  std::remove(path.c_str());
}

TEST(SaveBitmapToPng, FailsCleanlyWhereNothingCanBeWritten) {
  TBitmap bitmap(4, 4);
  EXPECT_FALSE(SaveBitmapToPng(bitmap, ::testing::TempDir() + "no/such/folder/x.png"));
  // A bitmap without width has no pixels to store, so saving it fails even though the folder
  // exists.
  EXPECT_FALSE(SaveBitmapToPng(TBitmap(0, 3), ::testing::TempDir() + "empty.png"));
}

}  // namespace
}  // namespace graphics
