// The Wayland compositor's connection and the globals a window needs from it.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace forms {

class WaylandGlobals {
 public:
  // An output and the whole-number scale the compositor gives it, known as the seat's devices are.
  struct Output {
    wl_output* Handle = nullptr;
    int Scale = 1;
    // Its current mode in pixels, and its size in the desktop's logical pixels where told.
    int ModeWidth = 0;
    int ModeHeight = 0;
    int LogicalWidth = 0;
    int LogicalHeight = 0;
  };

  // Connects to the compositor WAYLAND_DISPLAY names and binds its globals. Throws
  // std::runtime_error with the reason when there is none, or it lacks a surface, shared memory or
  // the desktop shell.
  WaylandGlobals();
  ~WaylandGlobals();
  WaylandGlobals(const WaylandGlobals&) = delete;
  WaylandGlobals& operator=(const WaylandGlobals&) = delete;

  // Sends the requests made and waits until the compositor has answered them all; throws
  // std::runtime_error when the connection has failed.
  void RoundTrip();
  // The scale of an output the compositor announced; 1 for one it did not.
  int ScaleOf(const wl_output* output) const;
  // An output's exact scale in 120ths, from its logical size against its mode; nothing where the
  // compositor did not tell both.
  std::optional<int> FractionOf(const wl_output* output) const;
  // Every output's scale.
  std::vector<int> OutputScales() const;

  wl_display* Display = nullptr;
  wl_compositor* Compositor = nullptr;
  wl_shm* Shm = nullptr;
  xdg_wm_base* Shell = nullptr;
  wl_seat* Seat = nullptr;
  // What the seat has (WL_SEAT_CAPABILITY_POINTER...), as it last said; known once the compositor
  // has answered a request made after the binding.
  uint32_t SeatCapabilities = 0;
  // Told of each change of the seat's devices, each on its own: a mouse unplugged and another
  // plugged in are two changes even when the compositor tells them at once.
  std::function<void()> SeatChanged;
  // Where offered: a buffer of any size shown at the surface's size, and the output's exact scale.
  wp_viewporter* Viewporter = nullptr;
  wp_fractional_scale_manager_v1* FractionalScale = nullptr;
  // Where offered: the outputs' sizes in logical pixels, which tell a fractional scale where the
  // compositor has no protocol for it (sway before 1.9).
  zxdg_output_manager_v1* OutputSizes = nullptr;
  std::vector<std::unique_ptr<Output>> Outputs;

 private:
  static void Announced(void* globals, wl_registry* registry, uint32_t name, const char* interface,
                        uint32_t version);
  static void Removed(void*, wl_registry*, uint32_t) {}
  void AskLogicalSize(Output& output);

  wl_registry* registry_ = nullptr;
};

// The failed connection as the game reports it: the display went away, and why, in words.
std::runtime_error CompositorGone(wl_display* display);

}  // namespace forms
