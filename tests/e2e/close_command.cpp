// xdotool of this Debian release has no way to send WM_DELETE_WINDOW, so Xlib sends it.
#include "close_command.h"

#include <X11/Xlib.h>

namespace e2e {
namespace {

// Xlib's default handler ends the process on an X error; a window that is already gone must not.
int lastErrorCode = 0;
int RememberError(::Display*, XErrorEvent* event) {
  lastErrorCode = event->error_code;
  return 0;
}

}  // namespace

bool SendDeleteWindow(const std::string& display, unsigned long window, std::string* error) {
  ::Display* connection = XOpenDisplay(display.c_str());
  if (!connection) {
    *error = "cannot open display " + display;
    return false;
  }
  lastErrorCode = 0;
  const auto previousHandler = XSetErrorHandler(RememberError);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(connection, window, False, NoEventMask, &event);
  XSync(connection, False);
  XCloseDisplay(connection);
  XSetErrorHandler(previousHandler);
  if (!sent || lastErrorCode != 0) {
    *error = "XSendEvent failed, X error " + std::to_string(lastErrorCode);
    return false;
  }
  return true;
}

}  // namespace e2e
