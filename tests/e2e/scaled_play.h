// Playing the real game in a window scaled by any resolution over 96, fitted ones (175 / 96)
// included: the picture read from the middle of each pixel's block, clicks aimed there.
#pragma once

#include <optional>
#include <string>

#include "harness.h"

namespace e2e {

// The picture the window shows, read from the middle of each pixel's block: at a factor that is
// no simple fraction an edge pixel may blend with its neighbour, but the plain areas the board is
// read from show their own colours.
Picture UnscaledFromMiddles(const Picture& window, int pixelsPerInch);

// On the title screen: Start, a move of the tile below or above the gap by a click near its
// top-left corner (which lands on another cell if clicks were mapped back at another scaling
// than the one drawn), then End and the exit. What went wrong, or nothing.
std::optional<std::string> PlayScaled(Game& game, int pixelsPerInch);

}  // namespace e2e
