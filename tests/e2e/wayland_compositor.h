// Weston, a Wayland compositor, nested in the suite's Xvfb: its output is an X window there.
#pragma once

#include <optional>
#include <string>

#include "harness.h"
#include "process.h"
#include "x_server.h"

namespace e2e {

// Weston's output: its size in logical pixels, and how many screen pixels each of them takes, as on
// a scaled desktop.
struct WaylandOutput {
  int Width = 800;
  int Height = 600;
  int Scale = 1;
};

class WaylandCompositor {
 public:
  // Starts weston on a socket in a private runtime folder and waits for its output window.
  explicit WaylandCompositor(const XServer& server, WaylandOutput output = {});
  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;

  bool Running() const { return process_ && process_->Running() && output_.Width > 0; }
  // What went wrong, and what weston wrote to its log.
  std::string Report() const;

  // A client's environment for this compositor alone: no X display.
  Environment ClientEnvironment() const;
  // XDG_RUNTIME_DIR of the session, where its socket lies.
  const std::string& RuntimeFolder() const { return folder_.Path(); }
  // Where weston's output window lies on the X screen.
  const WindowGeometry& Output() const { return output_; }

 private:
  bool Start(const XServer& server, const WaylandOutput& output);
  bool BringPointerIn(const XServer& server);
  bool Fail(const std::string& why);

  // Before process_, so weston has ended when its folder goes.
  TemporaryFolder folder_;
  std::string logFile_;
  std::optional<ChildProcess> process_;
  WindowGeometry output_;
  std::string error_;
};

}  // namespace e2e
