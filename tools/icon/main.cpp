// Draws MAINICON, a bevelled board tile marked "15" in the milk theme, as a 24-bit BMP and a PNG.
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
constexpr int kBorder = 9;       // the board's 13-pixel border of a 90-pixel tile, scaled down
constexpr int kMarkHeight = 34;  // as tall as fits the inner square
constexpr int kMilkTheme = 0;
constexpr const char* kWindowFont = "ＭＳ Ｐゴシック";

// The tile as the board draws one: light, a dark diagonal filled to the lower right, a face square.
void DrawIcon(graphics::TCanvas& canvas, const render::ThemePalette& palette) {
  canvas.Pen.SetWidth(1);
  canvas.Pen.SetColor(palette.Light);
  canvas.Brush.SetColor(palette.Light);
  canvas.Rectangle(0, 0, kSize, kSize);
  canvas.Pen.SetColor(palette.Dark);
  canvas.Brush.SetColor(palette.Dark);
  canvas.MoveTo(0, kSize);
  canvas.LineTo(kSize, 0);
  canvas.FloodFill(kSize - 1, kSize - 1, palette.Light, graphics::TFillStyle::fsSurface);
  canvas.Pen.SetColor(palette.Face);
  canvas.Brush.SetColor(palette.Face);
  canvas.Rectangle(kBorder, kBorder, kSize - kBorder, kSize - kBorder);

  canvas.Font.SetName(kWindowFont);
  canvas.Font.SetHeight(kMarkHeight);
  const std::string mark = "15";
  const int x = (kSize - canvas.TextWidth(mark)) / 2;
  const int y = (kSize - canvas.TextHeight(mark)) / 2;
  render::DrawEmbossedText(canvas, palette, mark, x, y, kMarkHeight);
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
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon <MAINICON.bmp> <icon.png>\n");
    return 2;
  }
  render::Theme theme;
  render::SelectThemeColors(theme, kMilkTheme);
  graphics::TBitmap bitmap(kSize, kSize);
  DrawIcon(bitmap.Canvas(), theme.Palette);
  if (!SaveBmp24(bitmap, argv[1])) {
    std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  if (!graphics::SaveBitmapToPng(bitmap, argv[2])) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
