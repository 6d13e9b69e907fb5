// KDE's kwin_wayland nested in an Xvfb of its own, with its own session bus and XWayland: its
// output is an X window there, read as weston's is; the pointer moves through KWin's fake input.
// Not its --virtual backend: that one renders with OpenGL only on a DRM render node, and KWin's
// ScreenShot2 captures only through OpenGL, so with no /dev/dri every capture is "cancelled".
#pragma once

#include <optional>
#include <string>

#include "harness.h"
#include "kwin_pointer.h"
#include "kwin_windows.h"
#include "picture.h"
#include "process.h"
#include "x_server.h"

namespace e2e {

// The output: its size in logical pixels and the scale KWin gives it, fractional too.
struct KwinOutput {
  int Width = 800;
  int Height = 600;
  double Scale = 1;
};

class KwinSession {
 public:
  explicit KwinSession(KwinOutput output = {});
  KwinSession(const KwinSession&) = delete;
  KwinSession& operator=(const KwinSession&) = delete;
  ~KwinSession();

  // False, with Installed() false too, where this system has no kwin_wayland of KWin 6 or later.
  bool Running() const { return process_ && process_->Running() && !xDisplay_.empty(); }
  bool Installed() const { return installed_; }
  // What went wrong, and what KWin wrote to its log.
  std::string Report() const;

  // A client's environment for this compositor alone: no X display.
  Environment ClientEnvironment() const;
  // The display of KWin's own XWayland, ":N".
  const std::string& XDisplay() const { return xDisplay_; }
  // The X server KWin's output window is on, which the game itself never sees.
  const XServer& Host() const { return host_; }

  // The area of the output, in its own pixels (the X screen's: the output window covers it).
  std::optional<Picture> Capture(const WindowGeometry& area);
  // Where KWin has put the window of that title.
  std::optional<KwinWindow> Find(const std::string& caption);
  // The fake-input pointer, connected at the first use.
  bool Click(LogicalPoint point);

 private:
  bool Start(const KwinOutput& output);
  bool Fail(const std::string& why);
  std::string BusAddress() const { return "unix:path=" + folder_.Path() + "/bus"; }
  std::string LogFile() const { return folder_.Path() + "/kwin.log"; }

  // Before the processes, so they have ended when its folder goes.
  TemporaryFolder folder_;
  XServer host_;
  std::optional<ChildProcess> bus_;
  std::optional<ChildProcess> process_;
  std::optional<KwinPointer> pointer_;
  std::optional<KwinWindows> windows_;
  bool installed_ = true;
  std::string xDisplay_;
  std::string error_;
};

}  // namespace e2e
