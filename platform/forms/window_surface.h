// Where SDL keeps a window's pictures.
#pragma once

namespace forms {

// In the video driver's own surface, or in an OpenGL texture (SDL's Wayland driver has no surface
// of its own).
enum class WindowSurface { Driver, OpenGl };

}  // namespace forms
