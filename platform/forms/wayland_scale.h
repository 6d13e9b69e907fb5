// How a Wayland surface meets its output's scale: the scaling the program does itself, and what
// the compositor is told about the buffer.
#pragma once

#include <optional>
#include <vector>

#include "platform/forms/scaling.h"

namespace forms {

// What the compositor says of the scale a surface is shown at.
struct ScaleOffers {
  // wp_fractional_scale_v1's preferred scale, in 120ths; only with a viewporter to show it.
  std::optional<int> Fractional120{};
  // The exact scales, in 120ths, of the outputs the surface has entered, from their logical size
  // (xdg-output) against their mode, where no fractional scale is offered; only with a viewporter.
  std::vector<int> EnteredOutputFractions{};
  // wl_surface's preferred buffer scale (wl_compositor 6 and later).
  std::optional<int> PreferredBufferScale{};
  // The scales of the outputs the surface has entered, and of all outputs.
  std::vector<int> EnteredOutputScales{};
  std::vector<int> AllOutputScales{};
  bool Viewporter = false;
};

struct SurfaceScale {
  // How much larger than the client area the buffer is, scaled as on a scaled X11 desktop.
  Scaling Window;
  // The whole scale the buffer is declared at (wl_surface.set_buffer_scale).
  int BufferScale = 1;
  // Whether a viewport shows the buffer at the surface's size instead.
  bool Viewport = false;
  bool operator==(const SurfaceScale&) const = default;
};

// The exact scale where offered (told, or read from the outputs' logical sizes), else the whole
// preferred scale, else the largest of the outputs the surface is on, else (before it is on any)
// the one scale all outputs share. A scaling that cannot be declared (a fraction with no
// viewporter) and scales below 1 are left to the compositor, as is any output with no scale
// information.
SurfaceScale ChooseSurfaceScale(const ScaleOffers& offers);

}  // namespace forms
