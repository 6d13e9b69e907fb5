// Xlib's default handler ends the process on an X error: a window that is already gone must not.
#pragma once

#include <X11/Xlib.h>

namespace e2e {

// While it lives, X errors are remembered instead; one at a time in the process.
class XErrorTrap {
 public:
  XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
  ~XErrorTrap();

  // The last error's code since the trap was set, 0 for none: call it after XSync.
  int Code() const;

 private:
  XErrorHandler previous_;
};

}  // namespace e2e
