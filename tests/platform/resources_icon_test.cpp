// The embedded application icon: a 64 x 64, 24-bit bevelled tile in the milk theme's colours.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/resources/resources.h"

namespace {

// The milk theme, as 0x00BBGGRR.
constexpr uint32_t kLight = 0x00363267;
constexpr uint32_t kFace = 0x00222040;
constexpr uint32_t kDark = 0x00151428;

class MainIcon : public testing::Test {
 protected:
  void SetUp() override {
    auto icon = resources::FindResource(resources::RT_ICON, "mainicon");
    ASSERT_TRUE(icon.has_value());
    // The final 1 makes SDL close the memory stream itself, whether or not loading succeeds.
    surface_ = SDL_LoadBMP_RW(
        SDL_RWFromConstMem(icon->Bytes.data(), static_cast<int>(icon->Bytes.size())), 1);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
  }
  // SDL accepts null here, so this also works after a SetUp that stopped before loading.
  void TearDown() override { SDL_FreeSurface(surface_); }

  uint32_t ColorAt(int x, int y) const {
    // Rows are stepped by pitch, which counts bytes and includes any padding at the row's end.
    const auto* pixel = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch +
                        x * surface_->format->BytesPerPixel;
    // Starts at zero because a 24-bit pixel fills only three of the four bytes.
    Uint32 value = 0;
    SDL_memcpy(&value, pixel, surface_->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface_->format, &r, &g, &b);
    return r | g << 8 | b << 16;
  }

  SDL_Surface* surface_ = nullptr;
};

TEST_F(MainIcon, IsOneSixtyFourPixelImageAtTwentyFourBitsPerPixel) {
  EXPECT_EQ(surface_->w, 64);
  EXPECT_EQ(surface_->h, 64);
  EXPECT_EQ(surface_->format->BitsPerPixel, 24);
}

TEST_F(MainIcon, IsABevelledTileLitFromTheUpperLeft) {
  // The points at 3 and 60 show edges at least four pixels deep. (62, 0) is light and (63, 1)
  // dark, which places the change of colour at the upper right corner.
  const struct {
    int X, Y;
    uint32_t Color;
  } expected[] = {
      {0, 0, kLight},  {32, 3, kLight}, {3, 32, kLight}, {62, 0, kLight}, {0, 62, kLight},
      {63, 63, kDark}, {32, 60, kDark}, {60, 32, kDark}, {63, 1, kDark},  {1, 63, kDark},
      {10, 10, kFace}, {53, 10, kFace}, {10, 53, kFace}, {53, 53, kFace},
  };
  for (const auto& [x, y, color] : expected) {
    EXPECT_EQ(ColorAt(x, y), color) << "at " << x << ", " << y;
  }
}

}  // namespace
