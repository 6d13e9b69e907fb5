// The completion overlay: the vertical congratulation, the time taken and the rosette.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/canvas.h"
#include "render/theme.h"

namespace render {

// clientHeight is the window's client height (420).
void DrawWellDoneText(graphics::TCanvas& canvas, int clientHeight, graphics::TColor colour);

// "Time: " and the time from start to end in the user's long time format.
std::string ElapsedTimeText(double startTime, double endTime);

// Everything of the overlay but its closing sound, which the caller plays.
void DrawCompletionOverlay(graphics::TCanvas& canvas, int32_t size, int clientHeight,
                           const ThemePalette& palette, double startTime, double endTime);

}  // namespace render
