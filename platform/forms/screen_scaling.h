// How a program not written for high resolutions meets a scaled desktop, as the old system did it.
#pragma once

#include "platform/forms/magnification.h"

namespace forms {

// From this resolution on the program is told 96 and its window is enlarged instead: its texts
// would otherwise outgrow a window of fixed size.
inline constexpr int kLeastEnlargedPixelsPerInch = 144;

struct ScreenScaling {
  // What sizes in points are turned into pixels with.
  int ProgramPixelsPerInch = 96;
  // How much larger the window shows the program's pictures.
  Magnification Window;
  bool operator==(const ScreenScaling&) const = default;
};

// Below kLeastEnlargedPixelsPerInch the program sees the desktop's own resolution and its window
// is not enlarged; from there on it sees 96 and its window is enlarged by the resolution / 96.
ScreenScaling ChooseScaling(int desktopPixelsPerInch);

}  // namespace forms
