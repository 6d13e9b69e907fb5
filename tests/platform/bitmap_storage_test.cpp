// A bitmap whose pixels move into storage lent to it (the window's surface) and back keeps them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace graphics {
namespace {

// Moves an 8 x 6 bitmap into a lent buffer and back, with a red block drawn before the move and a
// blue one after it. The buffer starts out as kUntouched, a value none of the drawing uses, so a
// pixel that was not copied, or a late write, shows up.
constexpr uint32_t kUntouched = 0xABCDEF;
constexpr TColor kRed = RGB(255, 0, 0);
constexpr TColor kGreen = RGB(0, 255, 0);
constexpr TColor kBlue = RGB(0, 0, 255);

class BitmapStorage : public ::testing::Test {
 protected:
  BitmapStorage() : storage_(8 * 6, kUntouched) { Fill(0, 0, 3, 3, kRed); }

  void Fill(int left, int top, int right, int bottom, TColor color) {
    TCanvas& canvas = bitmap_.Canvas();
    canvas.Pen.SetColor(color);
    canvas.Brush.SetColor(color);
    canvas.Rectangle(left, top, right, bottom);
  }

  void FillBlueCorner() { Fill(5, 3, 8, 6, kBlue); }

  TBitmap bitmap_{8, 6};
  std::vector<uint32_t> storage_;
};

TEST_F(BitmapStorage, TakesItsPixelsAlongAndDrawsIntoTheStorage) {
  bitmap_.MoveInto(storage_.data());
  FillBlueCorner();
  EXPECT_EQ(bitmap_.Pixels(), storage_.data());
  EXPECT_EQ(storage_[0], ToStoredPixel(kRed));
  // Pixel (3, 3) lies just outside both blocks: the bitmap's black must have replaced kUntouched
  // here too.
  EXPECT_EQ(storage_[3 * 8 + 3], ToStoredPixel(clBlack));
  EXPECT_EQ(storage_[5 * 8 + 7], ToStoredPixel(kBlue));
  EXPECT_EQ(bitmap_.Pixel(7, 5), kBlue);
}

TEST_F(BitmapStorage, KeepsEveryPixelWhenTheStorageIsReturned) {
  bitmap_.MoveInto(storage_.data());
  FillBlueCorner();
  const std::vector<uint32_t> shown = storage_;
  bitmap_.ReturnStorage();
  // Wiping the buffer proves that the bitmap reads its own pixels again, and the green fill below
  // that it no longer writes here.
  storage_.assign(storage_.size(), kUntouched);
  EXPECT_EQ(std::vector<uint32_t>(bitmap_.Pixels(), bitmap_.Pixels() + 8 * 6), shown);
  Fill(0, 0, 8, 6, kGreen);
  EXPECT_EQ(storage_, std::vector<uint32_t>(8 * 6, kUntouched));
  EXPECT_EQ(bitmap_.Pixel(4, 4), kGreen);
}

}  // namespace
}  // namespace graphics
