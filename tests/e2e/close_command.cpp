// xdotool of this Debian release has no way to send WM_DELETE_WINDOW, so Xlib sends it.
#include "close_command.h"

#include "x_client.h"
#include "x_error_trap.h"

namespace e2e {

bool SendDeleteWindow(const std::string& display, unsigned long window, std::string* error) {
  const XClient x(display);
  ::Display* const connection = x.Connection();
  if (!connection) {
    *error = "cannot open display " + display;
    return false;
  }
  // Xlib's default error handler ends the process, so the trap is in place before the first
  // request that can fail, such as a send to a window already gone.
  const XErrorTrap trap;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(connection, window, False, NoEventMask, &event);
  // Requests are buffered and errors arrive later; the round trip makes the server's answer reach
  // the trap before its code is read.
  XSync(connection, False);
  const int code = trap.Code();
  if (!sent || code != 0) {
    *error = "XSendEvent failed, X error " + std::to_string(code);
    return false;
  }
  return true;
}

}  // namespace e2e
