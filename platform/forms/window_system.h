// Which window system shows the form.
#pragma once

namespace forms {

// X11 through SDL's window; Wayland through the form's own window, where SDL would go through
// OpenGL to show a software picture.
enum class WindowSystem { X11, Wayland };

}  // namespace forms
