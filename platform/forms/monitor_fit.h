// An enlarged window that fits the monitor it opens on.
#pragma once

#include "platform/forms/magnification.h"
#include "platform/forms/placement.h"

namespace forms {

// The wanted enlargement of the client area when its window fits the monitor; else the largest
// that does, as a whole resolution over 96 like the desktop's own; none when not even that fits.
// An empty monitor is an unknown one: the wanted enlargement stays.
Magnification FitOnMonitor(Magnification wanted, int clientWidth, int clientHeight,
                           const ScreenRect& monitor);

}  // namespace forms
