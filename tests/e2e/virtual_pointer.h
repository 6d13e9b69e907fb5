// A pointer device added to a wlroots compositor's seat through its virtual-pointer protocol, for a
// headless compositor that has none of its own.
#pragma once

#include <set>
#include <string>

#include "picture.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace e2e {

class VirtualPointer {
 public:
  // Connects to the compositor's socket and adds the device; positions are pixels of an output of
  // this size, the layout's only one.
  VirtualPointer(const std::string& socket, int outputWidth, int outputHeight);
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;
  ~VirtualPointer();

  bool Ready() const { return pointer_ != nullptr; }
  const std::string& Error() const { return error_; }
  // Whether the compositor offered a global of this interface to the connection.
  bool Offers(const std::string& interface) const { return offered_.contains(interface); }

  // Each returns once the compositor has handled it.
  bool MoveTo(Point outputPixel);
  bool Press();
  bool Release();

 private:
  bool Button(bool pressed);
  bool Sent();
  static void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface,
                        uint32_t version);

  int outputWidth_;
  int outputHeight_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_virtual_pointer_manager_v1* manager_ = nullptr;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
  std::set<std::string> offered_;
  std::string error_;
};

}  // namespace e2e
