// The application object: start-up checks and the main form's message loop.
#include "platform/forms/application.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/forms/event_wait.h"
#include "platform/forms/handler_errors.h"
#include "platform/forms/pointer_input.h"
#include "platform/forms/window.h"

namespace forms {

TApplication Application;

namespace {

// A start-up failure: one line naming the program, and exit code 1.
[[noreturn]] void FailToStart(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
  std::exit(1);
}

[[noreturn]] void CannotOpenTheDisplay(const std::string& reason) {
  FailToStart("cannot open the display: " + reason);
}

TShiftState ShiftState(uint32_t buttons) {
  const SDL_Keymod keys = SDL_GetModState();
  return {.Shift = (keys & KMOD_SHIFT) != 0,
          .Alt = (keys & KMOD_ALT) != 0,
          .Ctrl = (keys & KMOD_CTRL) != 0,
          .Left = (buttons & SDL_BUTTON_LMASK) != 0,
          .Right = (buttons & SDL_BUTTON_RMASK) != 0,
          .Middle = (buttons & SDL_BUTTON_MMASK) != 0};
}

// Delivers one event to the form and shows what its handlers drew.
class EventDispatch {
 public:
  EventDispatch(TForm& form, Window& window) : form_(form), window_(window), pointer_(form) {}

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEMOTION: {
        const ScreenPoint position{event.motion.x, event.motion.y};
        pointer_.Move(position, ShiftState(event.motion.state));
        window_.SetCursor(pointer_.CursorAt(position));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        pointer_.LeftPress({event.button.x, event.button.y}, event.button.clicks,
                           ShiftState(SDL_GetMouseState(nullptr, nullptr)));
        // Moves outside the window keep arriving while the image holds the capture.
        if (pointer_.Captured()) SDL_CaptureMouse(SDL_TRUE);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        SDL_CaptureMouse(SDL_FALSE);
        pointer_.LeftRelease({event.button.x, event.button.y},
                             ShiftState(SDL_GetMouseState(nullptr, nullptr)));
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) window_.Present(form_);
        // The system's close command closes the main form, which ends the application.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) form_.Close();
        break;
      case SDL_QUIT:
        form_.Close();
        break;
      default:
        break;
    }
    // What the handlers drew reaches the screen once they have returned.
    if (NeedsRepaint(form_)) window_.Present(form_);
  }

 private:
  TForm& form_;
  Window& window_;
  PointerInput pointer_;
};

}  // namespace

void TApplication::LoadOrExit(TForm& form, std::string_view className) {
  try {
    form.Load(FormDescription(className));
  } catch (const std::runtime_error& error) {
    FailToStart(error.what());
  }
}

void TApplication::Initialize() {
  // Without this SDL backs the window surface with the software OpenGL stack: ~100 MB and 200 ms.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Only drivers that show a window, Wayland only in a Wayland session: a failed X connection then
  // neither falls back to the offscreen driver nor sets libwayland complaining on stderr.
  SDL_SetHint(SDL_HINT_VIDEODRIVER,
              std::getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) CannotOpenTheDisplay(SDL_GetError());
  // When the X connection fails SDL falls back to its offscreen driver: a window no one can see.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr ||
      (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
    const std::string reason = std::string("no X11 or Wayland display (SDL's video driver is ") +
                               (driver != nullptr ? driver : "none") + ")";
    SDL_Quit();
    CannotOpenTheDisplay(reason);
  }
  SetHandlerErrorReporter([this](const std::exception& error) {
    const std::string caption = mainForm_ ? mainForm_->Caption : program_invocation_short_name;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), error.what(), window_);
  });
}

void TApplication::Run() {
  if (!mainForm_) return;
  TForm& form = *mainForm_;
  try {
    Window window(form);
    window_ = window.Handle();
    window.Show(form);
    window.Present(form);
    EventDispatch dispatch(form, window);
    EventWait wait(window.Handle());
    while (!form.CloseRequested()) {
      SDL_Event event;
      if (wait.Next(event)) dispatch.Handle(event);
    }
  } catch (const std::runtime_error& error) {
    FailToStart(error.what());
  }
  window_ = nullptr;
  if (quitTask_) quitTask_();
  // SDL_Quit destroys the window after it has stopped taking events.
  SDL_Quit();
}

}  // namespace forms
