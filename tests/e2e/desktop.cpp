// A fresh X server, its Xft.dpi set by the harness's one xrdb call, and openbox with its stock
// settings, away from the user's own configuration.
#include "desktop.h"

#include <thread>

namespace e2e {

Desktop::Desktop(DesktopSetup setup) : server_(setup.Screen) {
  if (setup.Manager == WindowManager::Openbox) {
    for (const char* tool : {"openbox", "wmctrl"}) {
      if (!OnPath(tool)) {
        error_ = std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
        return;
      }
    }
  }
  server_.Start();
  if (!server_.Running()) {
    error_ = server_.Error();
    return;
  }
  if (setup.PixelsPerInch > 0 && !SetPixelsPerInch(setup.PixelsPerInch)) return;
  if (setup.Manager == WindowManager::Openbox) StartOpenbox();
}

bool Desktop::SetPixelsPerInch(int pixelsPerInch) {
  const CommandResult merge = SetDesktopResolution(server_, pixelsPerInch);
  if (!merge.Succeeded()) error_ = "xrdb: " + merge.Describe();
  return merge.Succeeded();
}

void Desktop::StartOpenbox() {
  // Empty configuration and cache folders: openbox then reads only the system's rc.xml.
  const Environment environment = {"DISPLAY=" + server_.Display(),
                                   "XDG_CONFIG_HOME=" + folder_.Path(),
                                   "XDG_CACHE_HOME=" + folder_.Path()};
  openbox_ = ChildProcess::Spawn({"openbox", "--sm-disable"}, environment, {}, &error_);
  if (!openbox_) return;
  const auto deadline = Clock::now() + Scaled(milliseconds(10000));
  // wmctrl -m names the window manager once one has taken the screen.
  while (!Wmctrl({"-m"}).Succeeded()) {
    if (openbox_->WaitFor(milliseconds(0))) {
      error_ = "openbox ended at start";
      return;
    }
    if (Clock::now() >= deadline) {
      error_ = "openbox did not take the screen of " + server_.Display() + " in time";
      return;
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
}

CommandResult Desktop::Wmctrl(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"wmctrl"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCommand(argv, {"DISPLAY=" + server_.Display()}, Scaled(milliseconds(5000)));
}

}  // namespace e2e
