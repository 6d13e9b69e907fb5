// RandR's change notices on a connection of the watch's own: SDL selects only outputs coming and
// going on its connection (SDL 2 reports no output turned off, no new mode), and a selection made
// there would replace SDL's. The connection carries nothing else, so an idle game never wakes.
#include "platform/forms/x11_monitor_watch.h"

#include <SDL_syswm.h>
#include <X11/extensions/Xrandr.h>

namespace forms {

X11MonitorWatch::X11MonitorWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  display_ = XOpenDisplay(DisplayString(info.info.x11.display));
  if (display_ == nullptr) return;
  int errorBase = 0;
  if (!XRRQueryExtension(display_, &eventBase_, &errorBase)) {
    XCloseDisplay(display_);
    display_ = nullptr;
    return;
  }
  XRRSelectInput(display_, DefaultRootWindow(display_),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  XFlush(display_);
}

X11MonitorWatch::~X11MonitorWatch() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

int X11MonitorWatch::Connection() const {
  return display_ != nullptr ? ConnectionNumber(display_) : -1;
}

bool X11MonitorWatch::TakeChanges() {
  if (display_ == nullptr) return false;
  bool changed = false;
  // Called once poll() found the connection readable: XPending reads without blocking.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    XRRUpdateConfiguration(&event);
    if (event.type == eventBase_ + RRScreenChangeNotify || event.type == eventBase_ + RRNotify)
      changed = true;
  }
  return changed;
}

}  // namespace forms
