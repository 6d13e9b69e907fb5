// The centring of a form on the desktop, when it is first shown and when the monitors change.
#include "platform/forms/placement.h"

#include <algorithm>

namespace forms {
namespace {

// The right and bottom edges are outside the area: a monitor at X = -1920 with width 1920 ends at
// 0 and does not hold the origin.
bool HoldsOrigin(const ScreenRect& area) {
  return area.X <= 0 && area.Y <= 0 && area.X + area.Width > 0 && area.Y + area.Height > 0;
}

}  // namespace

std::optional<ScreenRect> PrimaryMonitor(const std::vector<Monitor>& monitors) {
  if (monitors.empty()) return std::nullopt;
  // The role is searched through the whole list before any position counts; of several primaries
  // the first wins.
  for (const Monitor& monitor : monitors) {
    if (monitor.Role == MonitorRole::Primary) return monitor.Area;
  }
  for (const Monitor& monitor : monitors) {
    if (HoldsOrigin(monitor.Area)) return monitor.Area;
  }
  return monitors.front().Area;
}

bool WhollyOnAMonitor(const ScreenRect& area, const std::vector<Monitor>& monitors) {
  if (monitors.empty()) return true;
  // A single monitor must hold all four edges, so an area straddling two monitors fails; edges
  // that coincide still pass.
  return std::any_of(monitors.begin(), monitors.end(), [&](const Monitor& monitor) {
    const ScreenRect& shown = monitor.Area;
    return area.X >= shown.X && area.Y >= shown.Y && area.X + area.Width <= shown.X + shown.Width &&
           area.Y + area.Height <= shown.Y + shown.Height;
  });
}

// A form larger than the desktop has negative spare room; the 0 keeps its top-left corner on the
// desktop. For a desktop at X = 1920 and 1920 wide, a width of 800 gives 1920 + 560 = 2480.
ScreenPoint CentredOnDesktop(const ScreenRect& desktop, int width, int height) {
  return {desktop.X + std::max(0, (desktop.Width - width) / 2),
          desktop.Y + std::max(0, (desktop.Height - height) / 2)};
}

}  // namespace forms
