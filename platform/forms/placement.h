// Where a window opens: the old framework's placement of a form on the desktop.
#pragma once

#include <optional>
#include <vector>

namespace forms {

struct ScreenPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const ScreenRect&) const = default;
};

enum class MonitorRole { Primary, Other };

struct Monitor {
  ScreenRect Area;
  MonitorRole Role = MonitorRole::Other;
};

// The desktop a form is centred on: the primary monitor, as the old system's desktop size was the
// primary screen's. With none marked primary, the monitor that holds the desktop's origin; with
// none there, the first. Nothing when there are no monitors.
std::optional<ScreenRect> PrimaryMonitor(const std::vector<Monitor>& monitors);

// Half the desktop's spare width and height from its top-left corner, each at least 0.
ScreenPoint CentredOnDesktop(const ScreenRect& desktop, int width, int height);

// Whether one monitor shows the whole of the area; with no monitors known, true.
bool WhollyOnAMonitor(const ScreenRect& area, const std::vector<Monitor>& monitors);

}  // namespace forms
