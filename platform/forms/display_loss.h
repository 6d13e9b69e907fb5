// The X server or the Wayland compositor going away under the running game.
#pragma once

#include <SDL.h>

namespace forms {

// From then on a lost X connection ends the program with one line in its own voice and exit
// code 1, where Xlib's default handler prints its own line. Neither SDL2 nor SDL3 sets a handler
// of its own, so this one holds under either. SDL3's own line for a lost compositor is kept off
// standard error too.
void EndOnLostDisplay();

// SDL tells of a lost Wayland compositor only with a quit request: ends the program as for a
// lost X server when the window's connection is broken, and returns otherwise.
void EndIfCompositorGone(SDL_Window* window);

}  // namespace forms
