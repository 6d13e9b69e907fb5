// The close command a window manager sends: a WM_DELETE_WINDOW client message.
#pragma once

#include <string>

namespace e2e {

// Sends WM_DELETE_WINDOW to the window on the display; false with *error when it cannot.
bool SendDeleteWindow(const std::string& display, unsigned long window, std::string* error);

}  // namespace e2e
