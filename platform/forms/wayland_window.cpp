// The form's window on a Wayland compositor, drawn in shared memory.
#include "platform/forms/wayland_window.h"

#include <linux/input-event-codes.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/forms/display_loss.h"
#include "platform/forms/form_pictures.h"

namespace forms {
namespace {

constexpr int kDefaultCursorSize = 24;

// The cursors' names in freedesktop themes and in X's cursor font, which older themes follow.
constexpr const char* kArrowNames[] = {"default", "left_ptr"};
constexpr const char* kHandNames[] = {"pointer", "hand2", "hand1"};

// The size before scaling. atoi gives 0 for text that is no number, so an unset, unreadable, zero
// or negative size falls back to the default.
int CursorSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  const int parsed = size != nullptr ? std::atoi(size) : 0;
  return parsed > 0 ? parsed : kDefaultCursorSize;
}

// Puts the colour's parts in the order of the buffer's words: red 0x12, green 0x34 and blue 0x56
// become 0x00123456.
uint32_t Pixel(uint32_t color) {
  return (graphics::GetRValue(color) << 16) | (graphics::GetGValue(color) << 8) |
         graphics::GetBValue(color);
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<uint8_t>(id);
  return event;
}

// 0 stands for a button the form is not told of; the button listener drops it before using the
// number as an index.
uint8_t SdlButton(uint32_t button) {
  switch (button) {
    case BTN_LEFT:
      return SDL_BUTTON_LEFT;
    case BTN_MIDDLE:
      return SDL_BUTTON_MIDDLE;
    case BTN_RIGHT:
      return SDL_BUTTON_RIGHT;
    default:
      return 0;
  }
}

}  // namespace

// Only asks for the window: nothing is sized or drawn until the compositor has configured it,
// which Show waits for. The listeners are given `this`, so the window must stay at its address
// while events are dispatched.
WaylandWindow::WaylandWindow(const TForm& form)
    : clientWidth_(form.ClientWidth()), clientHeight_(form.ClientHeight()) {
  surface_ = wl_compositor_create_surface(globals_.Compositor);
  wl_surface_add_listener(surface_, &kSurfaceListener, this);
  if (globals_.Viewporter != nullptr)
    viewport_ = wp_viewporter_get_viewport(globals_.Viewporter, surface_);
  if (globals_.FractionalScale != nullptr && viewport_ != nullptr) {
    fractionalScale_ =
        wp_fractional_scale_manager_v1_get_fractional_scale(globals_.FractionalScale, surface_);
    wp_fractional_scale_v1_add_listener(fractionalScale_, &kFractionalScaleListener, this);
  }
  // ChooseSurfaceScale accepts a fractional scale only with this set, since a fraction can be
  // shown only through the viewport.
  offers_.Viewporter = viewport_ != nullptr;
  shellSurface_ = xdg_wm_base_get_xdg_surface(globals_.Shell, surface_);
  xdg_surface_add_listener(shellSurface_, &kShellSurfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(shellSurface_);
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
  xdg_toplevel_set_title(toplevel_, form.Caption.c_str());
  // The desktop entry's name, which gives the window its icon and name in the desktop's lists.
  xdg_toplevel_set_app_id(toplevel_, "quadrillo");
  // A window of one size: tiling compositors float such a window.
  xdg_toplevel_set_min_size(toplevel_, clientWidth_, clientHeight_);
  xdg_toplevel_set_max_size(toplevel_, clientWidth_, clientHeight_);
}

// The destructor's body runs before the members are destroyed, so the theme's buffers are let go
// while the connection is still open.
WaylandWindow::~WaylandWindow() {
  if (cursorTheme_ != nullptr) wl_cursor_theme_destroy(cursorTheme_);
}

void WaylandWindow::Show(const TForm&) {
  // A commit without a buffer asks for the first configuration; xdg-shell makes it a protocol
  // error to attach a buffer before that is acknowledged. Expose queues nothing meanwhile, as no
  // enlargement exists yet.
  wl_surface_commit(surface_);
  while (!configured_) {
    if (wl_display_dispatch(globals_.Display) < 0)
      throw CompositorGone(globals_.Display);
  }
  // The compositor told the outputs and the seat's devices before this answer.
  offers_.AllOutputScales = globals_.OutputScales();
  FollowPointer();
}

// Brings pointer_ in line with the capabilities the seat last told. It does nothing when they
// already agree, so it can run after every dispatch.
void WaylandWindow::FollowPointer() {
  const bool seatHasPointer =
      globals_.Seat != nullptr && (globals_.SeatCapabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (seatHasPointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(globals_.Seat);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!seatHasPointer && pointer_ != nullptr) {
    // The release request, which tells the compositor too, exists only from that version on; with
    // an older seat just the client's side can be dropped.
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
      wl_pointer_release(pointer_);
    else
      wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    // The serial came from the dropped pointer's enter event. Without it ShowCursor waits for the
    // next enter.
    enterSerial_.reset();
  }
}

// Settles scale, surface size, client origin and buffers together; the drawing methods rely on all
// of them agreeing. The surface's size and origin are in unscaled pixels, the buffers in enlarged
// ones. A client of 640 x 480 in a window asked to be 1000 x 700 gets the origin (180, 110). An
// asked size of 0, which leaves the choice to the program, gives the client's own size.
void WaylandWindow::Fit() {
  const SurfaceScale scale = ChooseSurfaceScale(offers_);
  // A compositor that gives the window another size than asked (a tiling one) has it larger; the
  // client area then sits centred, where such a compositor first shows a smaller one.
  const int width = std::max(askedWidth_, clientWidth_);
  const int height = std::max(askedHeight_, clientHeight_);
  // Resizing makes both buffers anew and loses their pictures, so it is done only when something
  // differs. The first call always goes on, as enlargement_ is still empty.
  if (enlargement_ && scale == scale_ && width == surfaceWidth_ && height == surfaceHeight_) return;
  scale_ = scale;
  surfaceWidth_ = width;
  surfaceHeight_ = height;
  clientOrigin_ = {(width - clientWidth_) / 2, (height - clientHeight_) / 2};
  enlargement_.emplace(scale.Enlarged, clientWidth_, clientHeight_);
  buffers_.Resize(scale.Enlarged.ToWindow(width), scale.Enlarged.ToWindow(height),
                  {0, 0, clientWidth_, clientHeight_});
  // This and the viewport's size are pending state: they take effect with the next commit,
  // together with the first buffer of the new size.
  wl_surface_set_buffer_scale(surface_, scale.BufferScale);
  if (viewport_ != nullptr) wp_viewport_set_destination(viewport_, width, height);
}

// The region is in the buffer's pixels and is not clipped here: the caller must keep it within the
// buffer, or the fill writes past the rows.
void WaylandWindow::Backdrop(const TForm& form, ShmBuffers::Buffer& buffer,
                             const graphics::TRect& region) {
  const uint32_t color = Pixel(form.Color);
  for (int y = region.Top; y < region.Bottom; ++y) {
    uint32_t* row = buffer.Pixels + static_cast<ptrdiff_t>(y) * buffers_.Width();
    std::fill(row + region.Left, row + region.Right, color);
  }
}

// Draws the part `region` of the client area, given in unscaled client pixels, into the buffer.
// Fit must have run, as enlargement_ is used without a test.
void WaylandWindow::Draw(TForm& form, const graphics::TRect& region, ShmBuffers::Buffer& buffer) {
  const Magnification& enlarged = scale_.Enlarged;
  const ScreenPoint origin = {enlarged.ToWindow(clientOrigin_.X), enlarged.ToWindow(clientOrigin_.Y)};
  if (!AnyImageCovers(form)) {
    // The enlarged part is moved to the client's place in the buffer and cut at the client's
    // enlarged right and bottom edges, because Backdrop does not clip.
    graphics::TRect part = enlarged.WindowPart(region);
    part = {part.Left + origin.X, part.Top + origin.Y,
            std::min(part.Right + origin.X, origin.X + enlargement_->WindowWidth()),
            std::min(part.Bottom + origin.Y, origin.Y + enlargement_->WindowHeight())};
    Backdrop(form, buffer, part);
  }
  // The target begins at the client's top left pixel, so enlarged positions need no origin added,
  // while its row length stays that of the whole buffer.
  const WindowPixels target = {
      buffer.Pixels + static_cast<ptrdiff_t>(origin.Y) * buffers_.Width() + origin.X,
      buffers_.Width()};
  // Images are drawn in the order of the form's components, so a later one covers an earlier one
  // where they overlap.
  for (const auto& component : form.Components()) {
    const auto* image = dynamic_cast<const TImage*>(component.get());
    if (image == nullptr || image->Picture() == nullptr) continue;
    const graphics::TBitmap& picture = *image->Picture();
    // ClientPart takes a part in the picture's own coordinates, so the image's place is taken off:
    // a region from 100 on an image at 30 begins at 70 in the picture.
    const graphics::TRect inPicture = {region.Left - image->Left, region.Top - image->Top,
                                       region.Right - image->Left, region.Bottom - image->Top};
    const graphics::TRect shown = ClientPart(*image, inPicture, clientWidth_, clientHeight_);
    if (shown.Empty()) continue;
    // The view holds the picture's whole visible part, while `shown` is only what is redrawn now.
    const PictureView view = {
        picture.Pixels(), picture.Width(), image->Left, image->Top,
        ClientPart(*image, {0, 0, picture.Width(), picture.Height()}, clientWidth_, clientHeight_)};
    enlargement_->Enlarge(view, shown, target);
  }
}

// `damage` is in the buffer's pixels. The older request counts in surface coordinates instead, so
// there the whole surface is declared changed rather than converting the rectangle.
void WaylandWindow::Commit(ShmBuffers::Buffer& buffer, const graphics::TRect& damage) {
  wl_surface_attach(surface_, buffer.Handle, 0, 0);
  if (wl_surface_get_version(surface_) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
    wl_surface_damage_buffer(surface_, damage.Left, damage.Top, damage.Width(), damage.Height());
  else
    wl_surface_damage(surface_, 0, 0, surfaceWidth_, surfaceHeight_);
  // Makes the attached buffer, its damage and any scale set by Fit visible in one step. The flush
  // sends it now rather than when the program next waits for events.
  wl_surface_commit(surface_);
  wl_display_flush(globals_.Display);
}

// Draws everything anew, after adapting to the scale and size last offered. This is the call that
// first sets up the buffers, so it has to come before PresentChanges.
void WaylandWindow::Present(TForm& form) {
  Fit();
  // Cleared before Free, which may wait for the compositor: a change of scale or size told from
  // here on queues an expose of its own.
  exposePending_ = false;
  ShmBuffers::Buffer& buffer = buffers_.Free();
  // The surface beyond the client area shows the form's colour.
  Backdrop(form, buffer, {0, 0, buffers_.Width(), buffers_.Height()});
  for (const auto& component : form.Components()) {
    if (auto* image = dynamic_cast<TImage*>(component.get())) TakeChanges(*image);
  }
  const graphics::TRect client = {0, 0, clientWidth_, clientHeight_};
  Draw(form, client, buffer);
  MarkImagesShown(form);
  Commit(buffer, {0, 0, buffers_.Width(), buffers_.Height()});
  buffers_.Committed(buffer, client);
}

// Draws only what the images changed, at the scale and size of the last Fit. A new scale or size
// does not take effect here but in the Present that follows the expose event.
void WaylandWindow::PresentChanges(TForm& form) {
  graphics::TRect changed;
  for (const auto& component : form.Components()) {
    auto* image = dynamic_cast<TImage*>(component.get());
    if (image == nullptr) continue;
    const graphics::TRect part = TakeChanges(*image);
    changed = Union(changed, ClientPart(*image, part, clientWidth_, clientHeight_));
  }
  MarkImagesShown(form);
  if (changed.Empty()) return;
  ShmBuffers::Buffer& buffer = buffers_.Free();
  // A buffer that was on the surface while the other took changes takes them now too.
  const graphics::TRect region = Union(changed, buffer.Missed);
  Draw(form, region, buffer);
  graphics::TRect damage = scale_.Enlarged.WindowPart(region);
  const ScreenPoint origin = {scale_.Enlarged.ToWindow(clientOrigin_.X),
                              scale_.Enlarged.ToWindow(clientOrigin_.Y)};
  damage = {damage.Left + origin.X, damage.Top + origin.Y, damage.Right + origin.X,
            damage.Bottom + origin.Y};
  Commit(buffer, damage);
  // The other buffer is told of `changed`, not of `region`: the rest of the region is what this
  // buffer had missed, which the other already shows. If A took change 1 and B now takes 1 and 2,
  // A misses only 2.
  buffers_.Committed(buffer, changed);
}

// Asks for a full redraw when the offers no longer match what Fit last settled, by the same
// comparison Fit makes. Several changes before the next Present queue one event, and before the
// first Fit there is nothing to redraw.
void WaylandWindow::Expose() {
  if (!enlargement_ || exposePending_) return;
  const bool fits = ChooseSurfaceScale(offers_) == scale_ &&
                    std::max(askedWidth_, clientWidth_) == surfaceWidth_ &&
                    std::max(askedHeight_, clientHeight_) == surfaceHeight_;
  if (fits) return;
  exposePending_ = true;
  Queue(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
}

void WaylandWindow::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  ShowCursor();
}

// Wayland takes a cursor only with the serial of the pointer's latest enter, so without one
// nothing is done; the next enter calls this again with the cursor remembered in cursor_.
void WaylandWindow::ShowCursor() {
  if (pointer_ == nullptr || !enterSerial_) return;
  // Rounded up to a whole scale, as a buffer scale must be whole: a ratio of 3/2 gives (3 + 2 - 1)
  // / 2 = 2, and 1/1 stays 1.
  const int scale = (scale_.Enlarged.Numerator() + scale_.Enlarged.Denominator() - 1) /
                    scale_.Enlarged.Denominator();
  // The theme's images at the output's cursor size, in the output's pixels.
  if (cursorTheme_ == nullptr || cursorScale_ != scale) {
    if (cursorTheme_ != nullptr) wl_cursor_theme_destroy(cursorTheme_);
    // A null theme name loads the default theme. A load that fails leaves cursorTheme_ null, so it
    // is tried again the next time.
    cursorTheme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale,
                                        globals_.Shm);
    cursorScale_ = scale;
  }
  if (cursorTheme_ == nullptr) return;
  wl_cursor* found = nullptr;
  const auto find = [&](const auto& names) {
    for (const char* name : names) {
      if ((found = wl_cursor_theme_get_cursor(cursorTheme_, name)) != nullptr) return;
    }
  };
  if (cursor_ == TCursor::crHandPoint) find(kHandNames);
  // Also serves a hand the theme does not have: the arrow is shown instead. If that is missing
  // too, the cursor is left as it was.
  if (found == nullptr) find(kArrowNames);
  if (found == nullptr || found->image_count == 0) return;
  wl_cursor_image* image = found->images[0];
  if (cursorSurface_ == nullptr) cursorSurface_ = wl_compositor_create_surface(globals_.Compositor);
  wl_surface_set_buffer_scale(cursorSurface_, scale);
  wl_surface_attach(cursorSurface_, wl_cursor_image_get_buffer(image), 0, 0);
  // Counted in surface units, where the image is `scale` times smaller, so its size in pixels
  // covers it at every scale.
  wl_surface_damage(cursorSurface_, 0, 0, static_cast<int32_t>(image->width),
                    static_cast<int32_t>(image->height));
  wl_surface_commit(cursorSurface_);
  // The hotspot is in surface units, so the image's pixels are divided: 9 at scale 2 becomes 4.
  wl_pointer_set_cursor(pointer_, *enterSerial_, cursorSurface_,
                        static_cast<int32_t>(image->hotspot_x) / scale,
                        static_cast<int32_t>(image->hotspot_y) / scale);
}

void WaylandWindow::MoveTo(wl_fixed_t x, wl_fixed_t y) {
  // Surface coordinates are the client area's pixels whatever the buffer's scale.
  pointerAt_ = {static_cast<int>(std::floor(wl_fixed_to_double(x))) - clientOrigin_.X,
                static_cast<int>(std::floor(wl_fixed_to_double(y))) - clientOrigin_.Y};
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.state = buttons_;
  event.motion.x = pointerAt_.X;
  event.motion.y = pointerAt_.Y;
  Queue(event);
}

// Runs the listeners for events already read, without waiting; they fill events_. The pointer is
// followed afterwards, outside the listeners, once the whole batch has set the capabilities.
void WaylandWindow::Dispatch() {
  if (wl_display_dispatch_pending(globals_.Display) < 0)
    EndForLostDisplay(CompositorGone(globals_.Display).what());
  FollowPointer();
}

// Waits until there is an event and returns it: the window's own events come first, then SDL's,
// and only with neither does it sleep on the connection.
bool WaylandWindow::Next(SDL_Event& event) {
  wl_display* display = globals_.Display;
  for (;;) {
    Dispatch();
    if (!events_.empty()) {
      event = events_.front();
      events_.pop_front();
      return true;
    }
    // A signal's quit, which SDL queues for its events.
    SDL_PumpEvents();
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) return true;
    while (wl_display_prepare_read(display) != 0) Dispatch();
    // Requests still held back go out before the sleep; otherwise both sides could wait for each
    // other.
    wl_display_flush(display);
    pollfd connection{wl_display_get_fd(display), POLLIN, 0};
    // A signal (EINTR) may have queued SDL's quit: the next round picks it up.
    if (poll(&connection, 1, -1) > 0) {
      // This only reads and queues the events; their listeners run in the Dispatch of the next
      // round.
      if (wl_display_read_events(display) < 0)
        EndForLostDisplay(CompositorGone(display).what());
    } else {
      // A prepared read has to end in a read or a cancel, so the wait that brought nothing gives
      // it up here.
      wl_display_cancel_read(display);
    }
  }
}

const wl_surface_listener WaylandWindow::kSurfaceListener = [] {
  wl_surface_listener listener{};
  listener.enter = [](void* data, wl_surface*, wl_output* output) {
    auto& window = *static_cast<WaylandWindow*>(data);
    // The output's scale is kept, not the output, so two outputs of scale 2 stand as two entries.
    window.offers_.EnteredOutputScales.push_back(window.globals_.ScaleOf(output));
    window.Expose();
  };
  listener.leave = [](void* data, wl_surface*, wl_output* output) {
    auto& window = *static_cast<WaylandWindow*>(data);
    auto& entered = window.offers_.EnteredOutputScales;
    const auto left = std::find(entered.begin(), entered.end(), window.globals_.ScaleOf(output));
    // Takes out a single entry of that scale; another output of the same scale which the surface
    // is still on keeps its own.
    if (left != entered.end()) entered.erase(left);
    window.Expose();
  };
#ifdef WL_SURFACE_PREFERRED_BUFFER_SCALE_SINCE_VERSION
  // Sent only from wl_surface version 6 on; with older headers neither member exists and the
  // surface is bound below that version.
  listener.preferred_buffer_scale = [](void* data, wl_surface*, int32_t scale) {
    auto& window = *static_cast<WaylandWindow*>(data);
    window.offers_.PreferredBufferScale = scale;
    window.Expose();
  };
  listener.preferred_buffer_transform = [](void*, wl_surface*, uint32_t) {};
#endif
  return listener;
}();

const wp_fractional_scale_v1_listener WaylandWindow::kFractionalScaleListener = {
    [](void* data, wp_fractional_scale_v1*, uint32_t scale) {
      auto& window = *static_cast<WaylandWindow*>(data);
      window.offers_.Fractional120 = static_cast<int>(scale);
      window.Expose();
    }};

const xdg_surface_listener WaylandWindow::kShellSurfaceListener = {
    [](void* data, xdg_surface* shellSurface, uint32_t serial) {
      auto& window = *static_cast<WaylandWindow*>(data);
      // Has to come before the commit that answers this configuration. The size was stored just
      // before by the toplevel's configure, so Expose compares with the new one.
      xdg_surface_ack_configure(shellSurface, serial);
      window.configured_ = true;
      window.Expose();
    }};

const xdg_toplevel_listener WaylandWindow::kToplevelListener = [] {
  xdg_toplevel_listener listener{};
  listener.configure = [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
    auto& window = *static_cast<WaylandWindow*>(data);
    // Only remembered here; Fit applies it later and never goes below the client's size.
    window.askedWidth_ = width;
    window.askedHeight_ = height;
  };
  // The system's close command closes the main form, as on X11.
  listener.close = [](void* data, xdg_toplevel*) {
    // Queued like any other event; the window itself stays open until the program acts on it.
    static_cast<WaylandWindow*>(data)->Queue(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  };
  return listener;
}();

const wl_pointer_listener WaylandWindow::kPointerListener = [] {
  wl_pointer_listener listener{};
  listener.enter = [](void* data, wl_pointer*, uint32_t serial, wl_surface*, wl_fixed_t x,
                      wl_fixed_t y) {
    auto& window = *static_cast<WaylandWindow*>(data);
    // Stored first, as ShowCursor needs it: the compositor expects the cursor to be set anew on
    // each enter.
    window.enterSerial_ = serial;
    window.ShowCursor();
    window.MoveTo(x, y);
  };
  listener.leave = [](void* data, wl_pointer*, uint32_t, wl_surface*) {
    static_cast<WaylandWindow*>(data)->enterSerial_.reset();
  };
  listener.motion = [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    static_cast<WaylandWindow*>(data)->MoveTo(x, y);
  };
  listener.button = [](void* data, wl_pointer*, uint32_t, uint32_t time, uint32_t button,
                       uint32_t state) {
    auto& window = *static_cast<WaylandWindow*>(data);
    const uint8_t sdlButton = SdlButton(button);
    if (sdlButton == 0) return;
    const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
    const uint32_t mask = SDL_BUTTON(sdlButton);
    // Kept up to date for the motion events, which carry the buttons held: left (1) and right (4)
    // together give 5.
    window.buttons_ = pressed ? window.buttons_ | mask : window.buttons_ & ~mask;
    // SDL numbers left, middle and right 1 to 3, so each button counts its clicks in places 0 to
    // 2.
    ClickCount& clicks = window.clicks_[sdlButton - 1];
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = sdlButton;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = static_cast<uint8_t>(pressed ? clicks.Press(time, window.pointerAt_)
                                                       : clicks.Last());
    // Wayland's button event carries no position, so the one from the last enter or motion is
    // used.
    event.button.x = window.pointerAt_.X;
    event.button.y = window.pointerAt_.Y;
    window.Queue(event);
  };
  // The wheel is not used, but a bound seat still sends these events, and libwayland aborts where
  // a listener's function is null.
  listener.axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {};
  listener.frame = [](void*, wl_pointer*) {};
  listener.axis_source = [](void*, wl_pointer*, uint32_t) {};
  listener.axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {};
  listener.axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {};
  return listener;
}();

}  // namespace forms
