// XSync returns once the server has handled every request before it, the fake events included.
#include "pointer_button.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace measure {

PointerButton::PointerButton(const std::string& display) : x_(display) {}

void PointerButton::PressAt(int x, int y) {
  XTestFakeMotionEvent(x_.Connection(), -1, x > 0 ? x - 1 : x + 1, y, CurrentTime);
  XTestFakeMotionEvent(x_.Connection(), -1, x, y, CurrentTime);
  XTestFakeButtonEvent(x_.Connection(), 1, True, CurrentTime);
  XSync(x_.Connection(), False);
}

e2e::Clock::time_point PointerButton::Release() {
  XTestFakeButtonEvent(x_.Connection(), 1, False, CurrentTime);
  XSync(x_.Connection(), False);
  return e2e::Clock::now();
}

}  // namespace measure
