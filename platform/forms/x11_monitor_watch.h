// Hearing that an X11 desktop's monitors changed: an output turned on or off, a new mode, a move.
#pragma once

#include <SDL.h>

// Xlib's Display, without Xlib's names in every file that includes this one.
struct _XDisplay;

namespace forms {

class X11MonitorWatch {
 public:
  // Watches the display of the window; watches nothing when it is no X11 window or the server
  // has no RandR.
  explicit X11MonitorWatch(SDL_Window* window);
  ~X11MonitorWatch();
  X11MonitorWatch(const X11MonitorWatch&) = delete;
  X11MonitorWatch& operator=(const X11MonitorWatch&) = delete;

  // The connection that becomes readable when the monitors change; -1 when nothing is watched.
  int Connection() const;
  // Takes in what the server sent; whether any of it was a change of the monitors.
  bool TakeChanges();

 private:
  _XDisplay* display_ = nullptr;
  int eventBase_ = 0;
};

}  // namespace forms
