// Xlib's I/O error handler, and the Wayland connection's error state behind a quit request.
#include "platform/forms/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client-core.h>

#include <string>

#include "platform/rtl/problem_line.h"
#include "platform/rtl/process_end.h"

namespace forms {
namespace {

[[noreturn]] void EndForLostDisplay(const std::string& connection) {
  rtl::WriteProblemLine("the display went away (the connection to " + connection + " broke)");
  rtl::EndProcessAtOnce(1);
}

// Xlib would exit after the handler returns, so it never does: the game cannot go on without
// its window.
[[noreturn]] int XServerWentAway(Display* display) {
  EndForLostDisplay(std::string("X server ") + DisplayString(display));
}

}  // namespace

void EndOnLostDisplay() {
  XSetIOErrorHandler(XServerWentAway);
  // SDL3 logs "Wayland display connection closed by server (fatal)" before its quit request.
  SDL_LogSetPriority(SDL_LOG_CATEGORY_VIDEO, SDL_LOG_PRIORITY_CRITICAL);
}

void EndIfCompositorGone(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return;
  if (wl_display_get_error(info.info.wl.display) != 0) EndForLostDisplay("the Wayland compositor");
}

}  // namespace forms
