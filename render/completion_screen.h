// The completion overlay: the vertical congratulation, the time taken and the rosette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "render/theme.h"

namespace render {

// clientHeight is the window's client height (420).
void DrawWellDoneText(graphics::TCanvas& canvas, int clientHeight, graphics::TColor colour);

// "Time: " and the time from start to end in the user's long time format.
std::string ElapsedTimeText(double startTime, double endTime);

// One point of the rosette and the pen colour its line is drawn in.
struct RosettePoint {
  int X = 0;
  int Y = 0;
  graphics::TColor Colour = 0;
  bool operator==(const RosettePoint&) const = default;
};

// The 451 points of the five-lobed curve around the centre of a size x size square, the pen
// stepping from startColour; the pen width shrinks the curve so it stays inside the square.
std::vector<RosettePoint> RosettePoints(int32_t size, int penWidth, graphics::TColor startColour);

// Draws the rosette with the canvas's current pen width, starting from its current pen colour.
void DrawRosette(graphics::TCanvas& canvas, int32_t size);

// Everything of the overlay but its closing sound, which the caller plays.
void DrawCompletionOverlay(graphics::TCanvas& canvas, int32_t size, int clientHeight,
                           const ThemePalette& palette, double startTime, double endTime);

}  // namespace render
