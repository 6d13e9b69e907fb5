// The application object: start-up checks and the main form's message loop.
#include "platform/forms/application.h"

#include <SDL.h>
#include <malloc.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/forms/display_loss.h"
#include "platform/forms/event_dispatch.h"
#include "platform/forms/handler_errors.h"
#include "platform/forms/scaling.h"
#include "platform/forms/wayland_window.h"
#include "platform/forms/window.h"
#include "platform/forms/x11_monitor_watch.h"
#include "platform/rtl/problem_line.h"
#include "platform/rtl/process_end.h"
#include "platform/rtl/standard_error_hold.h"
#include "platform/text/font.h"
#include "platform/text/font_source.h"

namespace forms {

TApplication Application;

namespace {

// A start-up failure: one line naming the program, and exit code 1.
[[noreturn]] void FailToStart(const std::string& message) {
  rtl::WriteProblemLine(message);
  std::exit(1);
}

[[noreturn]] void CannotOpenTheDisplay(const std::string& reason) {
  FailToStart("cannot open the display: " + reason);
}

// SDL3 on Wayland starts libdecor whatever its hint says when it is linked to it (Debian's is),
// and libdecor without its plugins prints two lines.
void StartVideo(bool waylandSession) {
  std::optional<rtl::StandardErrorHold> hold;
  if (waylandSession) hold.emplace();
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
  const std::string reason = SDL_GetError();
  hold.reset();
  CannotOpenTheDisplay(reason);
}

// The window system SDL chooses, asked only where it has a choice. SDL2 takes X11 wherever there
// is an X display; SDL3 takes Wayland first where the compositor paces frames (fifo-v1), so GNOME
// and KDE get their own road, as they would with any other SDL program.
WindowSystem ChooseWindowSystem(bool waylandSession) {
  const bool xDisplay = std::getenv("DISPLAY") != nullptr;
  if (waylandSession && !xDisplay) return WindowSystem::Wayland;
  // Only drivers that show a window: outside a Wayland session a failed X connection then
  // neither falls back to the offscreen driver nor sets libwayland complaining on stderr.
  if (!waylandSession) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Frames on Wayland come from libdecor, which complains on stderr when its plugins are missing.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  StartVideo(waylandSession);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "wayland") == 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return WindowSystem::Wayland;
  }
  // When the X connection fails SDL falls back to its offscreen driver: a window no one can see.
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
    const std::string reason = std::string("no X11 or Wayland display (SDL's video driver is ") +
                               (driver != nullptr ? driver : "none") + ")";
    SDL_Quit();
    CannotOpenTheDisplay(reason);
  }
  return WindowSystem::X11;
}

// The form has closed; when End closed it, End's sound has been heard. The system takes back the
// window, the sound server's connection and the memory at once, where SDL's teardown (with its fixed
// 10 ms audio drain) and the finalisers of the libraries it loads would hold the exit ~35 ms more.
[[noreturn]] void EndAtOnce() { rtl::EndProcessAtOnce(0); }

}  // namespace

void TApplication::LoadOrExit(TForm& form, std::string_view className) {
  try {
    form.Load(FormDescription(className));
  } catch (const std::runtime_error& error) {
    FailToStart(error.what());
  }
}

void TApplication::Initialize() {
  const bool waylandSession = std::getenv("WAYLAND_DISPLAY") != nullptr;
  // SDL drops a press within 10 ms of the window gaining the focus; the old system counts it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The form captures the pointer itself, and lets it go after a click's picture is out; SDL's
  // own capture would let it go, at three round trips to the X server, before the click is seen.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // The game takes no keys, yet SDL always opens an X input method, whose compose table costs
  // ~0.7 MB of heap; an empty table keeps it from loading. libxkbcommon on Wayland would complain.
  if (!waylandSession) setenv("XCOMPOSEFILE", "/dev/null", 1);
  EndOnLostDisplay();
  system_ = ChooseWindowSystem(waylandSession);
  // The form's own Wayland window needs SDL only for a signal's quit (and the sound, on its own).
  if (system_ == WindowSystem::Wayland && SDL_Init(SDL_INIT_EVENTS) != 0)
    CannotOpenTheDisplay(SDL_GetError());
  // The game follows no audio device coming or going. Under sdl2-compat each such event waits for
  // the opening of a device to finish, and an opening that a sound server never finishes froze it.
  SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
  // Before any form exists: every size in points follows it. Wayland tells no such setting: the
  // program draws at 96 and its window scales the pictures for the output's scale.
  scaling_ = ChooseScaling(system_ == WindowSystem::X11 ? X11DesktopPixelsPerInch()
                                                         : kDefaultPixelsPerInch);
  text::SetScreenPixelsPerInch(scaling_.ProgramPixelsPerInch);
  // X11 has a window surface of its own; backing it with the software OpenGL stack would cost
  // ~100 MB and 200 ms.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SetHandlerErrorReporter([this](const std::exception& error) {
    const std::string caption = mainForm_ ? mainForm_->Caption : program_invocation_short_name;
    // A handler may fail while the window holds the pointer; the message box needs it.
    SDL_CaptureMouse(SDL_FALSE);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), error.what(), window_);
  });
}

template <class FormWindow>
void TApplication::RunIn(FormWindow& window) {
  TForm& form = *mainForm_;
  window.Show(form);
  window.Present(form);
  // Every screen draws with the fonts the first one found; a search that is not remembered
  // loads fontconfig's rules again.
  text::ReleaseFontConfiguration();
  // Start-up freed more than the game will use again: give it back before waiting for clicks.
  malloc_trim(0);
  EventDispatch dispatch(form, window, OnLeftButtonDown);
  while (!form.CloseRequested()) {
    SDL_Event event;
    if (window.Next(event)) dispatch.Handle(event);
  }
  EndAtOnce();
}

void TApplication::Run() {
  if (!mainForm_) EndAtOnce();
  try {
    if (system_ == WindowSystem::Wayland) {
      WaylandWindow window(*mainForm_);
      RunIn(window);
    } else {
      Window window(*mainForm_, scaling_.Window);
      window_ = window.Handle();
      // Monitors changed under the game: a window no longer wholly on one goes back to the primary,
      // scaled as that monitor allows.
      X11MonitorWatch monitors(window.Handle());
      window.AlsoWatch(monitors.Connection(), [&] {
        if (monitors.TakeChanges()) window.KeepOnAMonitor(*mainForm_);
      });
      RunIn(window);
    }
  } catch (const std::runtime_error& error) {
    FailToStart(error.what());
  }
}

}  // namespace forms
