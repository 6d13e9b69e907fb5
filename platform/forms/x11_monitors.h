// The monitors of an X11 desktop as its desktop environment sees them: RandR's monitor list.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/forms/placement.h"

namespace forms {

// The active monitors with their places on the root window and which one is primary; none when
// the server has no RandR 1.5.
std::vector<Monitor> X11Monitors(Display* display);

// The same on a short connection of its own to the default display, before any window exists;
// none when it cannot connect.
std::vector<Monitor> X11MonitorsOfTheDefaultDisplay();

}  // namespace forms
