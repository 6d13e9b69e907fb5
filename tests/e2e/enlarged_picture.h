// Reading a window that shows the 520 x 420 picture enlarged, as on a scaled desktop or output.
#pragma once

#include <optional>
#include <string>

#include "picture.h"

namespace e2e {

// The picture the window shows enlarged by pixelsPerInch / 96, read back from the start of each
// pixel's block.
Picture Unenlarged(const Picture& window, int pixelsPerInch);

// The window point in the middle of a picture pixel's block, away from the blended pixels at its
// edges.
Point Enlarged(Point picture, int pixelsPerInch);

// The first window pixel that is not the enlargement of the reference picture, described; nothing
// when every pixel within one picture pixel shows it exactly (crisp: a 2 x 2 block at 192) and
// every pixel straddling several (at 144) blends them and nothing else.
std::optional<std::string> EnlargementFault(const Picture& window, const Picture& reference, int pixelsPerInch);

// The game takes milk nine times in ten, unless the month sets the theme: started until it shows milk,
// or often enough to know that the month has set another, it shows the same theme on any display.
inline constexpr int kAttempts = 15;
bool InUsualTheme(const Picture& title);

// The title screen as the game shows it on the suite's shared 96-dpi X display, in the usual theme.
std::optional<Picture> UsualTitleAt96();

// The whole window, in the usual theme, as an X11 desktop of this Xft.dpi shows the title screen:
// enlarged by the X11 road's own code, what a Wayland window at the matching scale must equal.
std::optional<Picture> UsualWindowOnX11(int pixelsPerInch);

}  // namespace e2e
