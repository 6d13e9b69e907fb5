// One window event to the form's handlers, then what they drew to the screen.
#pragma once

#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/forms/form.h"
#include "platform/forms/pointer_input.h"

namespace forms {

// Where a form's pictures are shown: the window, or a recorder in tests.
class Screen {
 public:
  virtual ~Screen() = default;
  // Copies the form's images to the screen and clears their repaint marks.
  virtual void Present(TForm& form) = 0;
  // The same for what the handlers drew since the last time only.
  virtual void PresentChanges(TForm& form) = 0;
  virtual void SetCursor(TCursor cursor) = 0;
  // While captured, the pointer's moves and buttons come to the window wherever the pointer is.
  virtual void CapturePointer(bool captured) = 0;
};

// Whether any of the form's images has been drawn on since it was last shown.
bool NeedsRepaint(const TForm& form);
// Clears every image's repaint mark once its picture has been shown.
void MarkImagesShown(TForm& form);

class EventDispatch {
 public:
  // Pointer positions come in client coordinates: a scaled window maps its pixels back to the
  // client pixels they show before the event gets here. leftPress runs at every press of the left
  // button, before the form's handlers see it.
  EventDispatch(TForm& form, Screen& screen, std::function<void()> leftPress = {})
      : form_(form), screen_(screen), pointer_(form), leftPress_(std::move(leftPress)) {}

  // Runs the handlers the event raises; only once they have returned does the screen show what
  // they drew, so a picture never appears half-drawn or while a handler waits for a sound.
  // A release lets the pointer go only after that: on X11 letting go costs three round trips
  // to the server, which would otherwise delay the click's picture.
  void Handle(const SDL_Event& event);

 private:
  TForm& form_;
  Screen& screen_;
  PointerInput pointer_;
  std::function<void()> leftPress_;
};

}  // namespace forms
