// Binding the compositor's globals from its registry.
#include "platform/forms/wayland_globals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace forms {
namespace {

// The versions this code speaks; a newer compositor speaks them too.
constexpr uint32_t kCompositorVersion = 6;
constexpr uint32_t kShmVersion = 1;
constexpr uint32_t kShellVersion = 2;
// The window's pointer listener fills in the events up to this version. A newer seat would bring
// events whose handlers are null there, and libwayland aborts on such an event.
constexpr uint32_t kSeatVersion = 5;
constexpr uint32_t kOutputVersion = 2;

// Proxy has to be the C type that belongs to `interface`, as the cast is unchecked. The lowest of
// the three versions wins: a seat offered at 9, spoken at 5 and known to libwayland at 8 is bound
// at 5. Objects made from the proxy inherit that version, which the window asks for before it uses
// newer requests.
template <class Proxy>
Proxy* Bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered,
            uint32_t spoken) {
  // Never above what this libwayland knows either: the compositor would send events it cannot read.
  const uint32_t version = std::min({offered, spoken, static_cast<uint32_t>(interface.version)});
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
}

// The compositor may take a client that does not answer for hung. The answer is given while events
// are dispatched, so a program that stops dispatching stops answering.
void Ping(void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }
constexpr xdg_wm_base_listener kShellListener = {Ping};

void OutputScale(void* output, wl_output*, int32_t scale) {
  static_cast<WaylandGlobals::Output*>(output)->Scale = scale;
}
// Version 2 of an output: its geometry and end of a change are of no use here.
constexpr wl_output_listener kOutputListener = [] {
  wl_output_listener listener{};
  listener.geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
                         const char*, const char*, int32_t) {};
  listener.mode = [](void* output, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    // An output may list modes it is not using; taking one of those would give FractionOf a wrong
    // size in pixels.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    static_cast<WaylandGlobals::Output*>(output)->ModeWidth = width;
    static_cast<WaylandGlobals::Output*>(output)->ModeHeight = height;
  };
  listener.done = [](void*, wl_output*) {};
  listener.scale = OutputScale;
  return listener;
}();

// Version 1 of an xdg-output: its place on the desktop and its end of a change are of no use here.
constexpr zxdg_output_v1_listener kLogicalSizeListener = [] {
  zxdg_output_v1_listener listener{};
  listener.logical_position = [](void*, zxdg_output_v1*, int32_t, int32_t) {};
  listener.logical_size = [](void* output, zxdg_output_v1*, int32_t width, int32_t height) {
    static_cast<WaylandGlobals::Output*>(output)->LogicalWidth = width;
    static_cast<WaylandGlobals::Output*>(output)->LogicalHeight = height;
  };
  listener.done = [](void*, zxdg_output_v1*) {};
  return listener;
}();

constexpr wl_seat_listener kSeatListener = [] {
  wl_seat_listener listener{};
  listener.capabilities = [](void* data, wl_seat*, uint32_t capabilities) {
    auto& globals = *static_cast<WaylandGlobals*>(data);
    // Stored before the call below, so that the callback already sees the new devices. Calling an
    // empty std::function would throw, hence the test.
    globals.SeatCapabilities = capabilities;
    if (globals.SeatChanged) globals.SeatChanged();
  };
  listener.name = [](void*, wl_seat*, const char*) {};
  return listener;
}();

}  // namespace

// To be called right after the failed call: where the display has recorded no error of its own,
// the reason is read from errno, which later calls may overwrite. A protocol error is named apart,
// as the system's text for EPROTO would not say that the compositor refused a request.
std::runtime_error CompositorGone(wl_display* display) {
  const int error = wl_display_get_error(display);
  const std::string why = error == EPROTO ? "a protocol error"
                                          : std::strerror(error != 0 ? error : errno);
  return std::runtime_error(
      "the display went away (the connection to the Wayland compositor broke: " + why + ")");
}

WaylandGlobals::WaylandGlobals() {
  Display = wl_display_connect(nullptr);
  if (Display == nullptr)
    throw std::runtime_error(std::string("cannot connect to the Wayland compositor: ") +
                             std::strerror(errno));
  // Static because libwayland keeps the listener's address and not a copy of it.
  static constexpr wl_registry_listener kRegistryListener = {Announced, Removed};
  registry_ = wl_display_get_registry(Display);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The registry's announcements arrive within this wait and Announced binds them, so the listener
  // has to be in place before it. What the bound objects say in turn, such as scales and
  // capabilities, answers requests made during the wait and may come only with a later dispatch.
  RoundTrip();
  if (Compositor == nullptr || Shm == nullptr || Shell == nullptr)
    throw std::runtime_error(
        "the Wayland compositor offers no desktop windows (wl_compositor, wl_shm, xdg_wm_base)");
  // The outputs' scales and the seat's devices follow; the window's first configuration comes
  // after them.
  xdg_wm_base_add_listener(Shell, &kShellListener, nullptr);
}

// The proxies are not destroyed one by one: the compositor drops a client's objects with its
// connection. None of them may be used after this.
WaylandGlobals::~WaylandGlobals() { wl_display_disconnect(Display); }

void WaylandGlobals::RoundTrip() {
  if (wl_display_roundtrip(Display) < 0)
    throw CompositorGone(Display);
}

// Outputs are told apart by their proxy's address, which is also what a surface's enter and leave
// events carry.
int WaylandGlobals::ScaleOf(const wl_output* output) const {
  for (const auto& known : Outputs) {
    if (known->Handle == output) return known->Scale;
  }
  return 1;
}

std::optional<int> WaylandGlobals::FractionOf(const wl_output* output) const {
  for (const auto& known : Outputs) {
    if (known->Handle != output) continue;
    // The longer sides, as a turned output's mode is its unturned size.
    const int pixels = std::max(known->ModeWidth, known->ModeHeight);
    const int logical = std::max(known->LogicalWidth, known->LogicalHeight);
    // The sizes are 0 until their events arrive, so this also keeps the division below from
    // dividing by zero.
    if (pixels <= 0 || logical <= 0) return std::nullopt;
    // Half the divisor is added to round to the nearest 120th, as logical sizes are themselves
    // rounded. A mode 1366 wide shown as 1093 gives (163920 + 546) / 1093 = 150, a scale of 1.25;
    // cut off without the half it would be 149.
    return (pixels * 120 + logical / 2) / logical;
  }
  return std::nullopt;
}

// Needs OutputSizes and the output's Handle bound. The answer comes in a later dispatch and is
// written through the address given here, so the Output must stay where it is.
void WaylandGlobals::AskLogicalSize(Output& output) {
  zxdg_output_v1* sizes = zxdg_output_manager_v1_get_xdg_output(OutputSizes, output.Handle);
  zxdg_output_v1_add_listener(sizes, &kLogicalSizeListener, &output);
}

std::vector<int> WaylandGlobals::OutputScales() const {
  std::vector<int> scales;
  for (const auto& output : Outputs) scales.push_back(output->Scale);
  return scales;
}

void WaylandGlobals::Announced(void* data, wl_registry* registry, uint32_t name,
                               const char* interface, uint32_t version) {
  auto& globals = *static_cast<WaylandGlobals*>(data);
  // A string_view compares the characters; two plain pointers would compare addresses.
  const std::string_view offered = interface;
  if (offered == wl_compositor_interface.name) {
    globals.Compositor =
        Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
  } else if (offered == wl_shm_interface.name) {
    globals.Shm = Bind<wl_shm>(registry, name, wl_shm_interface, version, kShmVersion);
  } else if (offered == xdg_wm_base_interface.name) {
    globals.Shell = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, kShellVersion);
  } else if (offered == wl_seat_interface.name && globals.Seat == nullptr) {
    // The first seat is kept; a further one fails the test above, matches no other name and is
    // left unbound.
    globals.Seat = Bind<wl_seat>(registry, name, wl_seat_interface, version, kSeatVersion);
    wl_seat_add_listener(globals.Seat, &kSeatListener, &globals);
  } else if (offered == wp_viewporter_interface.name) {
    globals.Viewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
  } else if (offered == wp_fractional_scale_manager_v1_interface.name) {
    globals.FractionalScale = Bind<wp_fractional_scale_manager_v1>(
        registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (offered == zxdg_output_manager_v1_interface.name) {
    globals.OutputSizes =
        Bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version, 1);
    // Globals come in no promised order. Outputs announced before the manager are asked about
    // here, later ones as they are added below, so each is asked once either way.
    for (const auto& output : globals.Outputs) globals.AskLogicalSize(*output);
  } else if (offered == wl_output_interface.name) {
    // Held by pointer because the listeners keep its address: the vector may move its elements
    // when it grows, but the Output itself stays in place.
    auto output = std::make_unique<Output>();
    output->Handle = Bind<wl_output>(registry, name, wl_output_interface, version, kOutputVersion);
    wl_output_add_listener(output->Handle, &kOutputListener, output.get());
    if (globals.OutputSizes != nullptr) globals.AskLogicalSize(*output);
    globals.Outputs.push_back(std::move(output));
  }
}

}  // namespace forms
