// The virtual pointer: one Wayland connection of the test's own, each request waited for with a
// round trip.
#include "virtual_pointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace e2e {
namespace {

// Milliseconds on the steady clock, cut to the 32 bits the protocol has for a timestamp. The value
// wraps to 0 after about 49.7 days of clock time, so only differences between nearby events mean
// anything.
uint32_t Now() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

VirtualPointer::VirtualPointer(const std::string& socket, int outputWidth, int outputHeight)
    : outputWidth_(outputWidth), outputHeight_(outputHeight) {
  display_ = wl_display_connect(socket.c_str());
  if (display_ == nullptr) {
    error_ = "cannot connect to " + socket;
    return;
  }
  // Static because libwayland keeps the pointer to the listener, not a copy, and may call it after
  // the constructor returns. The second entry ignores globals that are withdrawn.
  static constexpr wl_registry_listener kListener = {Announced, [](void*, wl_registry*, uint32_t) {}};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kListener, this);
  // Announced runs inside this round trip, once per global, so seat_ and manager_ can be judged
  // only after it.
  if (wl_display_roundtrip(display_) < 0) {
    error_ = "the compositor broke the connection";
    return;
  }
  if (seat_ == nullptr || manager_ == nullptr) {
    error_ = "the compositor offers no seat or no virtual pointers (zwlr_virtual_pointer_manager_v1)";
    return;
  }
  pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_, seat_);
  // Creating the device only queues a request. If the round trip fails, pointer_ goes back to
  // null, so Ready() is false and MoveTo and Button refuse.
  if (!Sent()) pointer_ = nullptr;
}

// Proxies go before the connection they belong to, and the device before the manager that made it.
VirtualPointer::~VirtualPointer() {
  if (display_ == nullptr) return;
  if (pointer_ != nullptr) zwlr_virtual_pointer_v1_destroy(pointer_);
  if (manager_ != nullptr) zwlr_virtual_pointer_manager_v1_destroy(manager_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void VirtualPointer::Announced(void* data, wl_registry* registry, uint32_t name, const char* interface,
                               uint32_t) {
  auto& self = *static_cast<VirtualPointer*>(data);
  const std::string offered = interface;
  self.offered_.insert(offered);
  // Only the first seat is bound; later ones are just recorded in offered_.
  if (offered == wl_seat_interface.name && self.seat_ == nullptr) {
    self.seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (offered == zwlr_virtual_pointer_manager_v1_interface.name) {
    self.manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

// Sends what is queued and blocks until the compositor has answered, which it does in order, after
// the earlier requests.
bool VirtualPointer::Sent() {
  if (wl_display_roundtrip(display_) >= 0) return true;
  error_ = "the compositor broke the connection";
  return false;
}

// Expects a pixel inside the output. On one 800 wide, pixel 0 becomes 1 of 1600 and pixel 799
// becomes 1599 of 1600.
bool VirtualPointer::MoveTo(Point outputPixel) {
  if (!Ready()) return false;
  // In half pixels, so the position is the pixel's centre whatever the output's scale.
  zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), static_cast<uint32_t>(2 * outputPixel.X + 1),
                                          static_cast<uint32_t>(2 * outputPixel.Y + 1),
                                          static_cast<uint32_t>(2 * outputWidth_),
                                          static_cast<uint32_t>(2 * outputHeight_));
  // The frame closes the group of events, which the compositor may hold back until then.
  zwlr_virtual_pointer_v1_frame(pointer_);
  return Sent();
}

bool VirtualPointer::Button(bool pressed) {
  if (!Ready()) return false;
  zwlr_virtual_pointer_v1_button(pointer_, Now(), BTN_LEFT,
                                 pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(pointer_);
  return Sent();
}

bool VirtualPointer::Press() { return Button(true); }
bool VirtualPointer::Release() { return Button(false); }

}  // namespace e2e
