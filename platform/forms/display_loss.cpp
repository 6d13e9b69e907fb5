// Xlib's I/O error handler, and the one ending for a display gone.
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
  EndForLostDisplay(std::string("the display went away (the connection to X server ") +
                    DisplayString(display) + " broke)");
}

}  // namespace

void EndOnLostDisplay() { XSetIOErrorHandler(XServerWentAway); }

void EndForLostDisplay(const std::string& why) {
  rtl::WriteProblemLine(why);
  rtl::EndProcessAtOnce(1);
}

}  // namespace forms
