// The title screen: backdrop, rounded frame, embossed titles and, for matcha, the corner band.
#include "render/title_screen.h"

#include <string>

#include "render/font_angle.h"

namespace render {

namespace {

constexpr graphics::TColor BandRed = 0x000088;
constexpr int32_t MatchaTheme = 3;
constexpr int32_t CentreAcross = 0;
constexpr int32_t AtGivenX = 1;

}  // namespace

void DrawTitleScreen(graphics::TCanvas& canvas, int imageWidth, std::string_view windowFontName,
                     const Theme& theme) {
  canvas.Font.SetName(std::string(windowFontName));
  canvas.Pen.SetColor(theme.Palette.Backdrop);
  canvas.Brush.SetColor(theme.Palette.Backdrop);
  canvas.Rectangle(0, 0, 520, 420);
  canvas.Pen.SetColor(BrownMedium);
  canvas.Pen.SetWidth(4);
  // The brush is still the solid backdrop, so only the brown outline shows.
  canvas.RoundRect(20, 20, 500, 400, 40, 40);
  const std::string themeLine = std::string(ThemeName(theme.ThemeIndex)) + " Chocolate";
  // The x given with a centred text is ignored; these are the values the old call sites passed.
  DrawTitleText(canvas, imageWidth, themeLine, 80, 80, 40, CentreAcross);
  // The maker's line is drawn here although the old table of texts left it out.
  DrawTitleText(canvas, imageWidth, "Brenlow 工房", 55, 280, 30, CentreAcross);
  DrawTitleText(canvas, imageWidth, "Quadrillo", 40, 150, 80, CentreAcross);
  DrawTitleText(canvas, imageWidth, "Start", 430, 37, 20, AtGivenX);
  DrawTitleText(canvas, imageWidth, "End", 435, 355, 20, AtGivenX);
  if (theme.ThemeIndex == MatchaTheme) DrawLimitedTimeBanner(canvas, BrownLight);
}

void DrawTitleText(graphics::TCanvas& canvas, int imageWidth, std::string_view text, int32_t x,
                   int32_t y, int32_t size, int32_t keepX) {
  canvas.Font.SetSize(size);
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  // Truncates toward zero, so a text wider than the image starts at a small negative x.
  if (keepX == CentreAcross) x = (imageWidth - canvas.TextWidth(text)) / 2;
  canvas.Font.SetColor(BrownLight);
  canvas.TextOut(x - 1, y - 1, text);
  canvas.Font.SetColor(BrownDeep);
  canvas.TextOut(x + 1, y + 1, text);
  canvas.Font.SetColor(BrownMedium);
  canvas.TextOut(x, y, text);
}

void DrawLimitedTimeBanner(graphics::TCanvas& canvas, graphics::TColor textColor) {
  canvas.Pen.SetWidth(1);
  for (int i = 90; i <= 150; ++i) {
    // The tests overlap on purpose: the later ones win, which gives each border a light and a
    // dark edge line.
    canvas.Pen.SetColor(BandRed);
    if (i < 94 || i > 146) canvas.Pen.SetColor(BrownMedium);
    if (i == 90 || i == 146) canvas.Pen.SetColor(BrownLight);
    if (i == 94 || i == 150) canvas.Pen.SetColor(BrownDeep);
    canvas.MoveTo(0, i);
    canvas.LineTo(i, 0);
  }
  canvas.Font.SetColor(textColor);
  canvas.Font.SetHeight(28);
  SetFontAngle(canvas.Font, 45);
  // No brush is set: the clear brush the title texts left keeps the words without a box.
  canvas.TextOut(10, 90, "期間限定");
}

}  // namespace render
