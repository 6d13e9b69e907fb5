// Window events delivered to the form: pointer moves and buttons, exposure, the close command.
#include "platform/forms/event_dispatch.h"

#include <algorithm>

namespace forms {
namespace {

TShiftState ShiftState(uint32_t buttons) {
  const SDL_Keymod keys = SDL_GetModState();
  return {.Shift = (keys & KMOD_SHIFT) != 0,
          .Alt = (keys & KMOD_ALT) != 0,
          .Ctrl = (keys & KMOD_CTRL) != 0,
          .Left = (buttons & SDL_BUTTON_LMASK) != 0,
          .Right = (buttons & SDL_BUTTON_RMASK) != 0,
          .Middle = (buttons & SDL_BUTTON_MMASK) != 0};
}

}  // namespace

bool NeedsRepaint(const TForm& form) {
  return std::any_of(form.Components().begin(), form.Components().end(), [](const auto& component) {
    const auto* image = dynamic_cast<const TImage*>(component.get());
    return image != nullptr && image->NeedsRepaint;
  });
}

void MarkImagesShown(TForm& form) {
  for (const auto& component : form.Components()) {
    if (auto* image = dynamic_cast<TImage*>(component.get())) image->NeedsRepaint = false;
  }
}

void EventDispatch::Handle(const SDL_Event& event) {
  bool letPointerGo = false;
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      const ScreenPoint position = {event.motion.x, event.motion.y};
      pointer_.Move(position, ShiftState(event.motion.state));
      screen_.SetCursor(pointer_.CursorAt(position));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      if (leftPress_) leftPress_();
      pointer_.LeftPress({event.button.x, event.button.y}, event.button.clicks,
                         ShiftState(SDL_GetMouseState(nullptr, nullptr)));
      // Moves outside the window keep arriving while the image holds the capture.
      if (pointer_.Captured()) screen_.CapturePointer(true);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      pointer_.LeftRelease({event.button.x, event.button.y},
                           ShiftState(SDL_GetMouseState(nullptr, nullptr)));
      letPointerGo = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) screen_.Present(form_);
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
  if (NeedsRepaint(form_)) screen_.PresentChanges(form_);
  if (letPointerGo) screen_.CapturePointer(false);
}

}  // namespace forms
