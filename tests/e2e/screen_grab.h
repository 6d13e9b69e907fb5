// Pixels as the X server shows them, read by this process's own Xlib call. An image tool started
// for every picture keeps a core inside the kernel for up to 20 ms while it reads the screen: a
// sound server's real-time thread waits that long, and a sound in play runs dry.
#pragma once

#include <optional>
#include <string>

#include "harness.h"
#include "picture.h"

namespace e2e {

// The area of the window (the root window for 0), in the window's own coordinates, as 8-bit RGB;
// nothing, with *error set, where the server cannot give it (a window gone or not shown).
std::optional<Picture> GrabArea(const std::string& display, unsigned long window,
                                const WindowGeometry& area, std::string* error);

}  // namespace e2e
