// The form's own window on a Wayland compositor: its pictures in shared memory, enlarged by the
// program for the output's scale, and its pointer events as SDL's.
//
// SDL's Wayland driver has no window surface of its own: it shows a software picture through an
// OpenGL texture, which loads a whole GL driver (~90 MB, ~200 ms) to show a 520 x 420 bitmap,
// and it leaves the enlargement on a scaled output to the compositor's filter.
#pragma once

#include <SDL.h>
#include <wayland-cursor.h>

#include <array>
#include <deque>
#include <optional>

#include "platform/forms/click_count.h"
#include "platform/forms/enlargement.h"
#include "platform/forms/event_dispatch.h"
#include "platform/forms/form.h"
#include "platform/forms/wayland_buffers.h"
#include "platform/forms/wayland_globals.h"
#include "platform/forms/wayland_scale.h"

namespace forms {

class WaylandWindow : public Screen {
 public:
  // Connects to the compositor and makes the form's window, unmapped. Throws std::runtime_error
  // with the reason when it cannot.
  explicit WaylandWindow(const TForm& form);
  ~WaylandWindow() override;
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  // Asks for the window and waits for the compositor's first configuration of it.
  void Show(const TForm& form);
  void Present(TForm& form) override;
  void PresentChanges(TForm& form) override;
  void SetCursor(TCursor cursor) override;
  // The compositor holds the pointer for the window from a press to the last release already.
  void CapturePointer(bool) override {}

  // Waits for the next event for the form: the pointer's, the close command, or SDL's own (a
  // signal's quit). The pointer's positions are in client coordinates. Throws
  // std::runtime_error when the compositor has gone.
  bool Next(SDL_Event& event);

 private:
  // The buffer's size and enlargement for the scale and size the compositor asks for now.
  void Fit();
  // Copies the client area `region` of the form's images, enlarged, into the buffer.
  void Draw(TForm& form, const graphics::TRect& region, ShmBuffers::Buffer& buffer);
  void Commit(ShmBuffers::Buffer& buffer, const graphics::TRect& damage);
  void Backdrop(const TForm& form, ShmBuffers::Buffer& buffer, const graphics::TRect& region);
  // A picture of the whole surface is due: the scale or the size changed.
  void Expose();
  void ShowCursor();
  // Takes the seat's pointer when it has one, and lets it go when it has none: a seat may gain it
  // after the window shows (a mouse plugged in; mutter's headless seat, whose pointer comes with a
  // remote desktop's first input).
  void FollowPointer();
  // The pointer is at this surface position: a move in client coordinates.
  void MoveTo(wl_fixed_t x, wl_fixed_t y);
  void Queue(const SDL_Event& event) { events_.push_back(event); }
  void Dispatch();

  static const wl_surface_listener kSurfaceListener;
  static const xdg_surface_listener kShellSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;
  static const wl_pointer_listener kPointerListener;
  static const wp_fractional_scale_v1_listener kFractionalScaleListener;

  WaylandGlobals globals_;
  ShmBuffers buffers_{globals_};
  const int clientWidth_;
  const int clientHeight_;
  wl_surface* surface_ = nullptr;
  xdg_surface* shellSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fractionalScale_ = nullptr;
  wl_pointer* pointer_ = nullptr;

  bool configured_ = false;
  // The surface's size the compositor asked for; none is the client size.
  int askedWidth_ = 0;
  int askedHeight_ = 0;
  ScaleOffers offers_;
  // What the buffers are made for now.
  SurfaceScale scale_;
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  // Where the client area lies on a surface made larger than it, in surface coordinates.
  ScreenPoint clientOrigin_;
  std::optional<Enlargement> enlargement_;
  bool exposePending_ = false;

  wl_cursor_theme* cursorTheme_ = nullptr;
  int cursorScale_ = 0;
  wl_surface* cursorSurface_ = nullptr;
  TCursor cursor_ = TCursor::crDefault;
  std::optional<uint32_t> enterSerial_;

  uint32_t buttons_ = 0;
  std::array<ClickCount, 3> clicks_;
  ScreenPoint pointerAt_;
  std::deque<SDL_Event> events_;
};

}  // namespace forms
