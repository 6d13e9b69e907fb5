// A pointer on KWin driven through its fake-input protocol, as a remote-control tool drives it.
#pragma once

#include <cstdint>
#include <string>

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

namespace e2e {

// A point on the compositor's desktop, in logical pixels; a fraction falls between output pixels.
struct LogicalPoint {
  double X = 0;
  double Y = 0;
};

class KwinPointer {
 public:
  // Connects to the compositor's socket (a full path) and binds its fake input.
  explicit KwinPointer(const std::string& socket);
  KwinPointer(const KwinPointer&) = delete;
  KwinPointer& operator=(const KwinPointer&) = delete;
  ~KwinPointer();

  bool Ready() const { return input_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Each returns once the compositor has taken the events in.
  bool MoveTo(LogicalPoint point);
  // Moves onto the point from a pixel beside it, so the window sees a move, and left-clicks.
  bool Click(LogicalPoint point);

 private:
  static void Announce(void* self, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
  static void Withdraw(void*, wl_registry*, uint32_t) {}
  bool Button(bool pressed);
  bool Flush();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  org_kde_kwin_fake_input* input_ = nullptr;
  std::string error_;
};

}  // namespace e2e
