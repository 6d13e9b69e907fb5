// Where a window opens: the old framework's placement of a form on the desktop.
#pragma once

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
};

// Half the desktop's spare width and height from its top-left corner, each at least 0.
ScreenPoint CentredOnDesktop(const ScreenRect& desktop, int width, int height);

}  // namespace forms
