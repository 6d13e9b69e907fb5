// The X server or the Wayland compositor going away under the running game.
#pragma once

#include <string>

namespace forms {

// From then on a lost X connection ends the program with one line in its own voice and exit
// code 1, where Xlib's default handler prints its own line. Neither SDL2 nor SDL3 sets a handler
// of its own, so this one holds under either.
void EndOnLostDisplay();

// Ends the program at once with the line saying why the display went away, and exit code 1. The
// window is not torn down: nothing more can reach its display.
[[noreturn]] void EndForLostDisplay(const std::string& why);

}  // namespace forms
