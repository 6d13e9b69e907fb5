// The centring of a form on the desktop when it is first shown.
#include "platform/forms/placement.h"

#include <algorithm>

namespace forms {

ScreenPoint CentredOnDesktop(const ScreenRect& desktop, int width, int height) {
  return {desktop.X + std::max(0, (desktop.Width - width) / 2),
          desktop.Y + std::max(0, (desktop.Height - height) / 2)};
}

}  // namespace forms
