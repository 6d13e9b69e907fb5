// Draws MAINICON, a bevelled board tile marked "15" in the milk theme, as a 24-bit BMP and a PNG,
// and the same drawing at 256 pixels for the desktop's large icon.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png.h"
#include "render/board_picture.h"
#include "render/theme.h"

namespace {

constexpr int kSize = 64;
constexpr int kLargeSize = 256;
constexpr int kBorder = 9;       // the board's 13-pixel border of a 90-pixel tile, scaled down
constexpr int kMarkHeight = 34;  // as tall as fits the inner square
constexpr int kMilkTheme = 0;
constexpr const char* kWindowFont = "ＭＳ Ｐゴシック";

// The tile as the board draws one: light, a dark diagonal filled to the lower right, a face square.
// Border and mark keep their proportions of the 64-pixel icon at any size.
void DrawIcon(graphics::TBitmap& bitmap, const render::ThemePalette& palette) {
  const int size = bitmap.Width();
  const int border = kBorder * size / kSize;
  const int markHeight = kMarkHeight * size / kSize;
  graphics::TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.SetWidth(1);
  canvas.Pen.SetColor(palette.Light);
  canvas.Brush.SetColor(palette.Light);
  canvas.Rectangle(0, 0, size, size);
  canvas.Pen.SetColor(palette.Dark);
  canvas.Brush.SetColor(palette.Dark);
  canvas.MoveTo(0, size);
  canvas.LineTo(size, 0);
  canvas.FloodFill(size - 1, size - 1, palette.Light, graphics::TFillStyle::fsSurface);
  canvas.Pen.SetColor(palette.Face);
  canvas.Brush.SetColor(palette.Face);
  canvas.Rectangle(border, border, size - border, size - border);

  canvas.Font.SetName(kWindowFont);
  canvas.Font.SetHeight(markHeight);
  const std::string mark = "15";
  const int x = (size - canvas.TextWidth(mark)) / 2;
  const int y = (size - canvas.TextHeight(mark)) / 2;
  render::DrawEmbossedText(canvas, palette, mark, x, y, markHeight);
}

bool SavePng(const graphics::TBitmap& bitmap, const char* path) {
  if (graphics::SaveBitmapToPng(bitmap, path)) return true;
  std::fprintf(stderr, "make_icon: cannot write %s\n", path);
  return false;
}

bool SaveBmp24(const graphics::TBitmap& bitmap, const std::string& path) {
  // The bitmap's words are SDL's XRGB8888; the icon resource is 24 bits per pixel.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(), 32,
      bitmap.Width() * 4, SDL_PIXELFORMAT_XRGB8888);
  if (!source) return false;
  SDL_Surface* packed = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_BGR24, 0);
  SDL_FreeSurface(source);
  if (!packed) return false;
  const bool saved = SDL_SaveBMP(packed, path.c_str()) == 0;
  SDL_FreeSurface(packed);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_icon <MAINICON.bmp> <icon.png> <icon-256.png>\n");
    return 2;
  }
  render::Theme theme;
  render::SelectThemeColors(theme, kMilkTheme);
  graphics::TBitmap icon(kSize, kSize);
  DrawIcon(icon, theme.Palette);
  if (!SaveBmp24(icon, argv[1])) {
    std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  if (!SavePng(icon, argv[2])) return 1;
  graphics::TBitmap largeIcon(kLargeSize, kLargeSize);
  DrawIcon(largeIcon, theme.Palette);
  return SavePng(largeIcon, argv[3]) ? 0 : 1;
}
