// Xlib's I/O error handler.
#include "platform/forms/display_loss.h"

#include <X11/Xlib.h>

#include <string>

#include "platform/rtl/problem_line.h"
#include "platform/rtl/process_end.h"

namespace forms {
namespace {

// Xlib would exit after the handler returns, so it never does: the game cannot go on without
// its window.
[[noreturn]] int XServerWentAway(Display* display) {
  rtl::WriteProblemLine(std::string("the display went away (the connection to X server ") +
                        DisplayString(display) + " broke)");
  rtl::EndProcessAtOnce(1);
}

}  // namespace

void EndOnLostDisplay() {
  XSetIOErrorHandler(XServerWentAway);
}

}  // namespace forms
