// Sway, the tiling Wayland compositor on wlroots, headless: its output is a buffer in memory, read with
// grim; its windows are found through its IPC, its pointer is a virtual one.
#pragma once

#include <optional>
#include <string>

#include "harness.h"
#include "process.h"
#include "virtual_pointer.h"

namespace e2e {

// The headless output, in its own pixels, at a scale given as sway's configuration writes it ("1.5").
struct SwayOutput {
  int Width = 1200;
  int Height = 960;
  std::string Scale = "1";
  // Lines added to the configuration, such as a window rule.
  std::string Rules;
};

// A window as sway's tree tells it: whether it floats, and its surface on the output, in logical
// pixels.
struct SwayWindow {
  bool Floating = false;
  WindowGeometry Surface;
};

class SwayCompositor {
 public:
  // Starts sway (as an unprivileged user when the test runs as root: sway refuses root) on a private
  // runtime folder and waits for its output and its sockets, then adds the pointer.
  explicit SwayCompositor(SwayOutput output = {});
  SwayCompositor(const SwayCompositor&) = delete;
  SwayCompositor& operator=(const SwayCompositor&) = delete;

  bool Running() const { return process_ && process_->Running() && pointer_ && pointer_->Ready(); }
  // What went wrong, and what sway wrote to its log.
  std::string Report() const;

  // A client's environment for this compositor alone: no X display.
  Environment ClientEnvironment() const;
  VirtualPointer& Pointer() { return *pointer_; }
  // Takes the pointer device off the seat, as a mouse unplugged: the seat then has no pointer.
  void UnplugPointer() { pointer_.reset(); }
  // Adds a new pointer device to the seat, as a mouse plugged in.
  bool PlugPointer();
  int PixelWidth() const { return output_.Width; }
  int PixelHeight() const { return output_.Height; }

  // The first window of this application id in sway's tree, once it has a size.
  std::optional<SwayWindow> FindWindow(const std::string& appId);
  // Runs sway commands, as swaymsg sends them; whether all of them succeeded.
  bool Command(const std::string& commands);
  // The whole output in its pixels, as grim reads it; with the pointer's picture drawn in, or not.
  std::optional<Picture> Screenshot(bool withCursor = false);

 private:
  bool Start();
  bool Fail(const std::string& why);
  std::string FoundSocket(const std::string& prefix, const std::string& suffix) const;

  SwayOutput output_;
  // Before process_, so sway has ended when its folder goes.
  TemporaryFolder folder_;
  std::string logFile_;
  std::string waylandSocket_;
  std::string ipcSocket_;
  std::optional<ChildProcess> process_;
  std::optional<VirtualPointer> pointer_;
  std::string error_;
};

}  // namespace e2e
