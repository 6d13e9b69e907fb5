// mutter's own D-Bus interfaces, as GNOME's settings and remote desktop use them: the monitor's
// scale, and a remote desktop session that moves the pointer, clicks and casts the monitor to PipeWire.
#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {

// The one monitor of a headless mutter, as DisplayConfig describes it.
struct MutterMonitor {
  std::string Connector;
  std::string Mode;
  int Width = 0;
  int Height = 0;
  double Scale = 1;
  // The scales mutter lets this mode take.
  std::vector<double> SupportedScales;
};

class MutterBus {
 public:
  // Connects to the session bus at the address; Connected() says whether it could.
  explicit MutterBus(const std::string& address);
  ~MutterBus();
  MutterBus(const MutterBus&) = delete;
  MutterBus& operator=(const MutterBus&) = delete;

  bool Connected() const { return connection_ != nullptr; }
  // The monitor now; nothing, with Error(), while mutter does not answer.
  std::optional<MutterMonitor> Monitor();
  // Lays the monitor out at this scale for the session, as the settings panel does.
  bool ApplyScale(const MutterMonitor& monitor, double scale);
  // Opens a remote desktop session with a screen cast of the monitor, the pointer left out of its
  // pictures, and starts it; the PipeWire node the pictures flow from.
  std::optional<uint32_t> StartRemoteDesktop(const std::string& connector, milliseconds timeout);
  // Pointer positions are the cast's pixels: the monitor's, at any scale.
  bool MovePointer(double x, double y);
  bool PressLeftButton(bool pressed);

  const std::string& Error() const { return error_; }

 private:
  // The reply of a method call, or nothing with Error(); the caller unrefs it.
  GVariant* Call(const char* name, const std::string& path, const char* interface, const char* method,
                 GVariant* parameters, const char* replyType);

  GDBusConnection* connection_ = nullptr;
  // Where the stream's signal is delivered: iterated while the test waits for it.
  GMainContext* context_ = nullptr;
  std::string remoteDesktop_;
  std::string stream_;
  std::string error_;
};

}  // namespace e2e
