// The handler Xlib calls has no room for a context: the code goes to one place in the process.
#include "x_error_trap.h"

namespace e2e {
namespace {

int lastErrorCode = 0;

int RememberError(Display*, XErrorEvent* event) {
  lastErrorCode = event->error_code;
  return 0;
}

}  // namespace

XErrorTrap::XErrorTrap() : previous_(XSetErrorHandler(RememberError)) { lastErrorCode = 0; }

XErrorTrap::~XErrorTrap() { XSetErrorHandler(previous_); }

int XErrorTrap::Code() const { return lastErrorCode; }

}  // namespace e2e
