// The completion overlay: the vertical congratulation, the time taken and the rosette.
#include "render/completion_screen.h"

#include <cmath>
#include <numbers>

#include "platform/rtl/clock.h"
#include "render/font_angle.h"
#include "render/title_screen.h"

namespace render {

namespace {

constexpr int RosettePointCount = 451;
constexpr int RosettePeriod = 90;
constexpr graphics::TColor RosetteColourStep = 0x020202;
constexpr int RosetteMargin = 10;
constexpr int64_t MillisecondsPerDay = 86'400'000;

// Rounds half to even under the default rounding mode, as the old arithmetic did.
int RoundToPixel(double value) { return static_cast<int>(std::nearbyint(value)); }

// +1 while the curve swings outward, -1 while it swings back: phases of 36, 9, 9 and 36 points.
int Swing(int i) {
  const int m = i % RosettePeriod;
  if (m <= 35) return 1;
  if (m <= 44) return -1;
  if (m <= 53) return 1;
  return -1;
}

}  // namespace

void DrawWellDoneText(graphics::TCanvas& canvas, int clientHeight, graphics::TColor colour) {
  const std::string faceName = canvas.Font.Name();
  // "@" names the vertical-writing variant, whose full-width characters lie on their side.
  canvas.Font.SetName("@" + faceName);
  canvas.Font.SetColor(colour);
  canvas.Font.SetHeight(RoundToPixel(clientHeight / 6.0));
  SetFontAngle(canvas.Font, -110);
  const int top = clientHeight / 4;
  // Vertical Japanese reads from the right, so the first half of the words goes right.
  canvas.TextOut(RoundToPixel(8.0 * clientHeight / 10.0), top, "よくでき");
  canvas.TextOut(RoundToPixel(clientHeight / 2.0 * 1.1), top, "ました！");
  // Restoring the face name also ends the turn.
  canvas.Font.SetName(faceName);
}

std::string ElapsedTimeText(double startTime, double endTime) {
  int64_t milliseconds = std::llrint((endTime - startTime) * MillisecondsPerDay);
  // A game across midnight has an end time of day before its start: add the day that passed.
  if (milliseconds < 0) milliseconds += MillisecondsPerDay;
  return "Time: " + rtl::TimeToStr(static_cast<double>(milliseconds) / MillisecondsPerDay);
}

std::vector<RosettePoint> RosettePoints(int32_t size, int penWidth, graphics::TColor startColour) {
  const int half = size / 2;
  const int w = (half - penWidth - RosetteMargin) / 3;
  const double step = w / 30.0;
  double r = 2.0 * w;
  int e = 1;
  graphics::TColor colour = startColour;
  std::vector<RosettePoint> points;
  points.reserve(RosettePointCount);
  for (int i = 0; i < RosettePointCount; ++i) {
    // A plain step on the whole 0x00BBGGRR value; no channel ever carries into the next.
    colour = e > 0 ? colour + RosetteColourStep : colour - RosetteColourStep;
    const double theta = i * 2 * std::numbers::pi / 450;
    points.push_back({RoundToPixel(half - std::cos(theta) * r),
                      RoundToPixel(half + std::sin(theta) * r), colour});
    e = Swing(i);
    // One addition per point, never recomputed from a count: the accumulated error decides
    // which way the exact halves at points 150, 225 and 300 round, as in the original.
    r += e * step;
  }
  return points;
}

void DrawRosette(graphics::TCanvas& canvas, int32_t size) {
  const std::vector<RosettePoint> points =
      RosettePoints(size, canvas.Pen.Width(), canvas.Pen.Color());
  for (size_t i = 0; i < points.size(); ++i) {
    canvas.Pen.SetColor(points[i].Colour);
    // The first line runs from the first point to itself and has no length.
    if (i == 0) canvas.MoveTo(points[i].X, points[i].Y);
    canvas.LineTo(points[i].X, points[i].Y);
  }
}

void DrawCompletionOverlay(graphics::TCanvas& canvas, int32_t size, int clientHeight,
                           const ThemePalette& palette, double startTime, double endTime) {
  canvas.Pen.SetColor(BrownLight);
  canvas.Pen.SetWidth(4);
  canvas.Brush.SetStyle(graphics::TBrushStyle::bsClear);
  DrawWellDoneText(canvas, clientHeight, canvas.Pen.Color());
  canvas.Font.SetHeight(30);
  canvas.Font.SetColor(palette.Dark);
  const std::string timeText = ElapsedTimeText(startTime, endTime);
  canvas.TextOut(14, 368, timeText);
  canvas.TextOut(16, 371, timeText);
  canvas.Font.SetColor(BrownLight);
  canvas.TextOut(15, 370, timeText);
  DrawRosette(canvas, size);
}

}  // namespace render
