// Reads RandR 1.5's monitors, which `xrandr --setmonitor` and desktops' display settings define and
// mark primary; SDL lists the outputs behind them instead, and knows nothing of the primary mark.
#include "platform/forms/x11_monitors.h"

#include <X11/extensions/Xrandr.h>

#include <memory>

namespace forms {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

}  // namespace

std::vector<Monitor> X11Monitors(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
      !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 5) || major < 1)
    return {};
  int count = 0;
  XRRMonitorInfo* found = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  std::vector<Monitor> monitors;
  for (int i = 0; i < count; ++i) {
    monitors.push_back({{found[i].x, found[i].y, found[i].width, found[i].height},
                        found[i].primary ? MonitorRole::Primary : MonitorRole::Other});
  }
  if (found != nullptr) XRRFreeMonitors(found);
  return monitors;
}

std::vector<Monitor> X11MonitorsOfTheDefaultDisplay() {
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return {};
  return X11Monitors(display.get());
}

}  // namespace forms
