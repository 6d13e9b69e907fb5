// A desktop of a test's own for the game: an X server (Xvfb, or Xorg's dummy driver for several
// monitors), openbox managing it or no window manager, and the Xft.dpi its display settings set.
#pragma once

#include <optional>
#include <string>

#include "process.h"
#include "x_server.h"

namespace e2e {

enum class WindowManager { None, Openbox };

struct DesktopSetup {
  XServerSetup Screen;
  WindowManager Manager = WindowManager::None;
  // Xft.dpi, as xrdb sets it; 0 leaves it unset, as on a desktop that scales nothing.
  int PixelsPerInch = 0;
};

class Desktop {
 public:
  // Starts the X server, sets the resolution and starts the window manager, waiting until it
  // manages the screen.
  explicit Desktop(DesktopSetup setup = {});
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool Running() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const XServer& Server() const { return server_; }

  // Sets Xft.dpi anew, for the next game started; false with Error() when xrdb fails.
  bool SetPixelsPerInch(int pixelsPerInch);

  // wmctrl with these arguments on this display.
  CommandResult Wmctrl(const std::vector<std::string>& arguments) const;

 private:
  void StartOpenbox();

  XServer server_;
  TemporaryFolder folder_;
  // Declared last: the window manager goes before its server.
  std::optional<ChildProcess> openbox_;
  std::string error_;
};

}  // namespace e2e
