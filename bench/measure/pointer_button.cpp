// XSync returns once the server has handled every request before it, the fake events included.
#include "pointer_button.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace measure {

PointerButton::PointerButton(const std::string& display)
    : display_(XOpenDisplay(display.c_str())) {}

PointerButton::~PointerButton() {
  if (display_) XCloseDisplay(display_);
}

void PointerButton::PressAt(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x > 0 ? x - 1 : x + 1, y, CurrentTime);
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
}

e2e::Clock::time_point PointerButton::Release() {
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
  return e2e::Clock::now();
}

}  // namespace measure
