// The form's window on the screen: an SDL window whose surface shows the form's images.
#pragma once

#include <SDL.h>

#include "platform/forms/event_dispatch.h"
#include "platform/forms/form.h"

namespace forms {

class Window : public Screen {
 public:
  // Created hidden, with the form's client size, caption, border style, icon and cursors.
  // Throws std::runtime_error with SDL's message when the window cannot be made or cannot show
  // pictures.
  explicit Window(const TForm& form);
  // Hands the picture kept in the window's surface back to its image.
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Placed as the form's Position says, then shown.
  void Show(const TForm& form);
  // Copies the form's images to the window, unscaled, and clears their repaint marks.
  void Present(TForm& form) override;
  // As Present, but copies and sends only the parts of the images drawn on since they were last
  // shown: after a move that is two tiles, not the whole picture.
  void PresentChanges(TForm& form) override;
  void SetCursor(TCursor cursor) override;
  void CapturePointer(bool captured) override;

  SDL_Window* Handle() const { return window_; }

 private:
  // The form's picture is kept in the surface itself when it fits it exactly.
  void LendSurface(TForm& form, SDL_Surface* surface);
  void TakeSurfaceBack();
  static int WatchSizeChanges(void* window, SDL_Event* event);

  SDL_Window* window_ = nullptr;
  // The picture whose pixels live in the surface, if any.
  graphics::TBitmap* lodger_ = nullptr;
  // The surface the last Present filled; a new one holds nothing yet.
  SDL_Surface* presented_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  TCursor cursor_ = TCursor::crDefault;
};

}  // namespace forms
