// The desktop's logical resolution, which turns every text size in points into pixels.
#pragma once

#include <optional>
#include <string>

namespace forms {

// The resolution a desktop assumes when it sets none.
inline constexpr int kDefaultPixelsPerInch = 96;
// Five times the default, the old system's largest scaling; a larger value is taken as garbage,
// since a title thousands of pixels high would only cost memory.
inline constexpr int kLargestPixelsPerInch = 480;

// The Xft.dpi entry of an X resource string (the RESOURCE_MANAGER text of the root window).
// The old device's logical pixels per inch are whole numbers, so a fractional value is rounded to
// the nearest, halves away from zero (120.5 gives 121). Nothing when the entry is absent, is not
// a number, or rounds to outside 1 to kLargestPixelsPerInch.
std::optional<int> PixelsPerInchFromResources(const std::string& resources);

// The X11 desktop's Xft.dpi, read on the display SDL uses; kDefaultPixelsPerInch when it is unset
// or unreadable.
int X11DesktopPixelsPerInch();

}  // namespace forms
