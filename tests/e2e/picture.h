// A screenshot of the game's window as 8-bit RGB pixels, and the colours the game paints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

inline constexpr int kPictureWidth = 520;
inline constexpr int kPictureHeight = 420;

struct Rgb {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  bool operator==(const Rgb&) const = default;
};

// The game's colours are 0x00BBGGRR values: red in the low byte.
constexpr Rgb FromColorRef(uint32_t bbggrr) {
  return {static_cast<uint8_t>(bbggrr & 0xFF), static_cast<uint8_t>((bbggrr >> 8) & 0xFF),
          static_cast<uint8_t>((bbggrr >> 16) & 0xFF)};
}

std::string Describe(Rgb colour);

struct Point {
  int X = 0;
  int Y = 0;
};

inline constexpr Point kPictureMiddle = {kPictureWidth / 2, kPictureHeight / 2};

class Picture {
 public:
  Picture(int width, int height, std::vector<uint8_t> rgb);
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;
  Rgb At(Point point) const { return At(point.X, point.Y); }
  // Whether every pixel of the inclusive box has this colour.
  bool AllOf(int left, int top, int right, int bottom, Rgb colour) const;
  // Whether some pixel of the inclusive box has this colour.
  bool AnyOf(int left, int top, int right, int bottom, Rgb colour) const;
  // Every scale-th pixel from the top-left corner on, in both directions.
  Picture Sampled(int scale) const;
  // The pixels of the inclusive box, row by row.
  std::vector<uint8_t> Box(int left, int top, int right, int bottom) const;
  bool operator==(const Picture&) const = default;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> rgb_;
};

struct Theme {
  const char* Name;
  Rgb Light;
  Rgb Face;
  Rgb Dark;
  Rgb Backdrop;
};

inline constexpr Theme kThemes[] = {
    {"Milk", FromColorRef(0x363267), FromColorRef(0x222040), FromColorRef(0x151428), FromColorRef(0x151428)},
    {"White", FromColorRef(0xCDF0FA), FromColorRef(0x98D5EF), FromColorRef(0x67A6C7), FromColorRef(0xCDF0FA)},
    {"Bitter", FromColorRef(0x363267), FromColorRef(0x151428), FromColorRef(0x000000), FromColorRef(0x000000)},
    {"Matcha", FromColorRef(0x24A227), FromColorRef(0x027D1E), FromColorRef(0x104B11), FromColorRef(0x104B11)},
};

// The theme whose title-screen backdrop has this colour.
std::optional<Theme> ThemeOfBackdrop(Rgb colour);
// The theme of a title screen, read off its backdrop inside the frame's corner.
std::optional<Theme> ThemeOfTitle(const Picture& title);

inline constexpr Rgb kBrownLight = FromColorRef(0x3E5E7B);
inline constexpr Rgb kBrownMedium = FromColorRef(0x2C5275);
inline constexpr Rgb kBrownDeep = FromColorRef(0x273C57);

}  // namespace e2e
