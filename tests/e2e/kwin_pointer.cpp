// The fake-input client: absolute pointer moves and left-button presses, each with a round trip.
#include "kwin_pointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <algorithm>

#include "fake-input-client-protocol.h"

namespace e2e {
namespace {

// Absolute moves came with version 3, a destructor with 5.
constexpr uint32_t kAbsoluteMoves = 3;
constexpr uint32_t kDestructor = 5;
constexpr uint32_t kReleased = 0;
constexpr uint32_t kPressed = 1;

}  // namespace

// Runs once for each global the compositor lists, inside the constructor's round trip; self is the
// object given to wl_registry_add_listener.
void KwinPointer::Announce(void* self, wl_registry* registry, uint32_t name, const char* interface,
                           uint32_t version) {
  auto* pointer = static_cast<KwinPointer*>(self);
  if (std::string(interface) != org_kde_kwin_fake_input_interface.name || version < kAbsoluteMoves)
    return;
  // Binds at the lower of both versions, so an offer of 4 stays 4 and one of 6 becomes 5; the
  // destructor reads this number back.
  pointer->input_ = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(
      registry, name, &org_kde_kwin_fake_input_interface, std::min(version, kDestructor)));
}

KwinPointer::KwinPointer(const std::string& socket) {
  display_ = wl_display_connect(socket.c_str());
  if (!display_) {
    error_ = "cannot connect to the compositor at " + socket;
    return;
  }
  // Static because libwayland keeps the pointer to the listener and does not copy it.
  static const wl_registry_listener listener = {&KwinPointer::Announce, &KwinPointer::Withdraw};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  // The globals arrive before the round trip's reply, so input_ is set by now if a fitting one was
  // listed.
  wl_display_roundtrip(display_);
  if (!input_) {
    error_ = "the compositor offers no org_kde_kwin_fake_input of version 3 to this client";
    return;
  }
  // KWin asks a fake-input client who it is before it takes its events.
  org_kde_kwin_fake_input_authenticate(input_, "quadrillo e2e", "clicks of the end-to-end tests");
  // Ready() tests input_, so a failed handshake leaves the pointer not ready, with Flush's message
  // in Error().
  if (!Flush()) input_ = nullptr;
}

KwinPointer::~KwinPointer() {
  if (input_ && org_kde_kwin_fake_input_get_version(input_) >= kDestructor) {
    org_kde_kwin_fake_input_destroy(input_);
  } else if (input_) {
    // Below version 5 there is no destroy request to send, so only the client's proxy is freed.
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(input_));
  }
  if (registry_) wl_registry_destroy(registry_);
  // Last, since the proxies above belong to this connection.
  if (display_) wl_display_disconnect(display_);
}

bool KwinPointer::Flush() {
  if (wl_display_roundtrip(display_) < 0) {
    error_ = "the connection to the compositor failed";
    return false;
  }
  return true;
}

bool KwinPointer::MoveTo(LogicalPoint point) {
  if (!input_) return false;
  // Wayland's fixed-point numbers have 8 fraction bits: 10.5 travels as 2688, and finer steps than
  // 1/256 are lost.
  org_kde_kwin_fake_input_pointer_motion_absolute(input_, wl_fixed_from_double(point.X),
                                                  wl_fixed_from_double(point.Y));
  return Flush();
}

// Does not test input_ itself; Click gets here only after MoveTo has.
bool KwinPointer::Button(bool pressed) {
  org_kde_kwin_fake_input_button(input_, BTN_LEFT, pressed ? kPressed : kReleased);
  return Flush();
}

bool KwinPointer::Click(LogicalPoint point) {
  // For (100, 50) the pointer goes to (99, 50), then (100, 50); the first step that fails ends the
  // chain.
  return MoveTo({std::max(point.X - 1, 0.0), point.Y}) && MoveTo(point) && Button(true) &&
         Button(false);
}

}  // namespace e2e
