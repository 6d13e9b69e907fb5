// X servers on free display numbers: the Xvfb the whole end-to-end suite shares, and private ones,
// also Xorg with its dummy driver where a test needs several monitors.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "process.h"

namespace e2e {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

// Xvfb has one monitor; Xorg's dummy driver has sixteen outputs that xrandr can switch on and lay
// out, which Xvfb's RandR cannot.
enum class XProgram { Xvfb, XorgDummy };

struct XServerSetup {
  XProgram Program = XProgram::Xvfb;
  // The screen's size; for Xorg the largest area its monitors may span together.
  int Width = kScreenWidth;
  int Height = kScreenHeight;
};

class XServer {
 public:
  // Starts the server at the first call; later calls return the same one, running or failed.
  static XServer& Shared();
  // Stops the shared server, if one was started.
  static void StopShared();

  // A server of a test's own, for what would disturb the shared one (a window manager, resources).
  explicit XServer(XServerSetup setup = {}) : setup_(setup) {}
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer() { Stop(); }

  // Starts the server on the first free display; Running() and Error() tell how it went.
  void Start();
  bool Running() const { return pid_ > 0; }
  const std::string& Error() const { return error_; }
  const std::string& Display() const { return display_; }  // ":N"

 private:
  bool TryDisplay(int number);
  // The server's command line, with the display and the descriptor -displayfd writes to.
  std::vector<std::string> CommandLine(const std::string& display, int announce);
  // Xorg's configuration file of the dummy driver; empty, with error_ set, if it cannot be written.
  std::string WriteXorgConfiguration();
  void Stop();

  XServerSetup setup_;
  // Xorg's configuration and log.
  std::optional<TemporaryFolder> folder_;

  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

// xdotool with these arguments on the display.
CommandResult RunXdotool(const std::string& display, const std::vector<std::string>& arguments);

// Sets the desktop's Xft.dpi on the server, as a desktop's display settings do: with xrdb.
CommandResult SetDesktopResolution(const XServer& server, int pixelsPerInch);

}  // namespace e2e
