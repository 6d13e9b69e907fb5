// The form's window on the screen: an SDL window whose surface shows the form's images.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/forms/enlargement.h"
#include "platform/forms/event_dispatch.h"
#include "platform/forms/event_wait.h"
#include "platform/forms/form.h"
#include "platform/forms/scaling.h"

namespace forms {

class Window : public Screen {
 public:
  // Created hidden, with the form's client size scaled by the wanted scaling (as much of it as
  // fits the monitor the window opens on), caption, border style, icon and cursors. Throws
  // std::runtime_error with SDL's message when the window cannot be made or cannot show pictures.
  Window(const TForm& form, Scaling wanted);
  // Hands the picture kept in the window's surface back to its image.
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Placed as the form's Position says, then shown.
  void Show(const TForm& form);
  // Once the monitors have changed: a window no longer wholly on one is centred on the primary
  // monitor again, its scaling chosen again for that monitor, and the form shown anew at it.
  void KeepOnAMonitor(TForm& form);
  // Copies the form's images to the window, enlarged by the scaling, and clears their repaint
  // marks.
  void Present(TForm& form) override;
  // As Present, but copies and sends only the parts of the images drawn on since they were last
  // shown: after a move that is two tiles, not the whole picture.
  void PresentChanges(TForm& form) override;
  void SetCursor(TCursor cursor) override;
  void CapturePointer(bool captured) override;
  // Waits for the next event; its pointer position in client coordinates.
  bool Next(SDL_Event& event);
  // While waiting, also watches another connection, and runs `ready` whenever it is readable.
  void AlsoWatch(int connection, std::function<void()> ready) {
    wait_->AlsoWatch(connection, std::move(ready));
  }

  SDL_Window* Handle() const { return window_; }

 private:
  // Where the form's client area lies on the desktop: centred on the primary monitor, or where
  // the form says.
  ScreenPoint Place(const TForm& form) const;
  ScreenPoint CentredOnThePrimaryMonitor() const;
  void Rescale(Scaling scaling);
  // Shows the part of the image's picture (picture coordinates) on the surface; returns the
  // surface pixels it changed.
  SDL_Rect Copy(const TImage& image, const graphics::TRect& part, SDL_Surface* surface);
  // The form's picture is kept in the surface itself when it fits it exactly.
  void LendSurface(TForm& form, SDL_Surface* surface);
  void TakeSurfaceBack();
  static int WatchSizeChanges(void* window, SDL_Event* event);

  // The desktop's scaling, and the part of it the monitor the window is on leaves room for.
  Scaling wanted_;
  Scaling scaling_;
  int clientWidth_;
  int clientHeight_;
  // How pictures are enlarged; nothing when the window shows them pixel for pixel.
  std::optional<Enlargement> enlargement_;
  // The enlarged picture when the surface's pixels are not in the picture's order.
  std::vector<uint32_t> enlarged_;
  SDL_Window* window_ = nullptr;
  // The picture whose pixels live in the surface, if any.
  graphics::TBitmap* lodger_ = nullptr;
  // The surface the last Present filled; a new one holds nothing yet.
  SDL_Surface* presented_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  std::optional<EventWait> wait_;
  TCursor cursor_ = TCursor::crDefault;
};

}  // namespace forms
