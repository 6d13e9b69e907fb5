// The X server going away under the running game; the Wayland window reports its own.
#pragma once

namespace forms {

// From then on a lost X connection ends the program with one line in its own voice and exit
// code 1, where Xlib's default handler prints its own line. Neither SDL2 nor SDL3 sets a handler
// of its own, so this one holds under either.
void EndOnLostDisplay();

}  // namespace forms
