// The SDL window of a form: creation, placement, the pointer's shape and showing the pictures.
#include "platform/forms/window.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL_syswm.h>

#include "platform/forms/form_pictures.h"
#include "platform/forms/placement.h"
#include "platform/forms/x11_monitors.h"
#include "platform/resources/resources.h"

namespace forms {
namespace {

// The old framework's application icon is the icon resource named MAINICON, here a BMP image.
void SetIcon(SDL_Window* window) {
  const auto icon = resources::FindResource(resources::RT_ICON, "MAINICON");
  if (!icon) return;
  SDL_Surface* picture = SDL_LoadBMP_RW(
      SDL_RWFromConstMem(icon->Bytes.data(), static_cast<int>(icon->Bytes.size())), 1);
  if (picture == nullptr) return;
  SDL_SetWindowIcon(window, picture);
  SDL_FreeSurface(picture);
}

// Without RandR's monitors (as on Wayland, which places windows itself) SDL's first display, which
// it makes the primary output where it knows one.
ScreenRect FirstDisplay() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return {};
  return {bounds.x, bounds.y, bounds.w, bounds.h};
}

// The monitor a window opens on.
ScreenRect PrimaryOf(const std::vector<Monitor>& monitors) {
  return PrimaryMonitor(monitors).value_or(FirstDisplay());
}

// The scaling as far as the monitor the window will open on allows; read before the window
// exists, and only for a scaled one.
Scaling FittingScaling(Scaling wanted, const TForm& form) {
  if (!wanted.Enlarges()) return wanted;
  return FitScaling(wanted, form.ClientWidth(), form.ClientHeight(),
                    PrimaryOf(X11MonitorsOfTheDefaultDisplay()));
}

std::vector<Monitor> MonitorsOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  return X11Monitors(info.info.x11.display);
}

void Fill(SDL_Surface* surface, graphics::TColor color) {
  SDL_FillRect(surface, nullptr,
               SDL_MapRGB(surface->format, graphics::GetRValue(color), graphics::GetGValue(color),
                          graphics::GetBValue(color)));
}

SDL_Rect ToSdl(const graphics::TRect& rect) {
  return {rect.Left, rect.Top, rect.Width(), rect.Height()};
}

// The picture of the form's only image when it is exactly the surface's size, place and pixel
// order: then it can live in the surface, as nothing else is drawn there.
graphics::TBitmap* SoleFittingPicture(TForm& form, const SDL_Surface* surface) {
  TImage* sole = nullptr;
  for (const auto& component : form.Components()) {
    auto* image = dynamic_cast<TImage*>(component.get());
    if (image == nullptr) continue;
    if (sole != nullptr) return nullptr;
    sole = image;
  }
  graphics::TBitmap* picture = sole != nullptr ? sole->Picture() : nullptr;
  const bool fits = picture != nullptr && sole->Visible() && sole->Left == 0 && sole->Top == 0 &&
                    picture->Width() == surface->w && picture->Height() == surface->h &&
                    surface->format->format == SDL_PIXELFORMAT_RGB888 &&
                    surface->pitch == surface->w * static_cast<int>(sizeof(uint32_t));
  return fits ? picture : nullptr;
}

}  // namespace

Window::Window(const TForm& form, Scaling wanted)
    : wanted_(wanted),
      scaling_(FittingScaling(wanted, form)),
      clientWidth_(form.ClientWidth()),
      clientHeight_(form.ClientHeight()) {
  if (scaling_.Enlarges()) enlargement_.emplace(scaling_, clientWidth_, clientHeight_);
  const uint32_t border = form.BorderStyle == TFormBorderStyle::bsNone ? SDL_WINDOW_BORDERLESS : 0;
  window_ = SDL_CreateWindow(form.Caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             scaling_.ToWindow(clientWidth_), scaling_.ToWindow(clientHeight_),
                             SDL_WINDOW_HIDDEN | border);
  if (window_ == nullptr)
    throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
  // A window that can show no picture would leave a process no one sees and no one can close.
  if (SDL_GetWindowSurface(window_) == nullptr) {
    const std::string reason =
        *SDL_GetError() != '\0' ? SDL_GetError() : "the video driver has no window surface";
    throw std::runtime_error("cannot show pictures in the window: " + reason);
  }
  SetIcon(window_);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_AddEventWatch(WatchSizeChanges, this);
  wait_.emplace(window_);
}

Window::~Window() {
  SDL_DelEventWatch(WatchSizeChanges, this);
  TakeSurfaceBack();
}

// SDL frees the surface at the next SDL_GetWindowSurface after a size change: the picture must
// leave it first. SDL reports every such change with this event, before anyone asks.
int Window::WatchSizeChanges(void* window, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    static_cast<Window*>(window)->TakeSurfaceBack();
  return 1;
}

void Window::LendSurface(TForm& form, SDL_Surface* surface) {
  graphics::TBitmap* picture = SoleFittingPicture(form, surface);
  if (picture == lodger_) return;
  TakeSurfaceBack();
  if (picture == nullptr) return;
  picture->MoveInto(static_cast<uint32_t*>(surface->pixels));
  lodger_ = picture;
}

void Window::TakeSurfaceBack() {
  if (lodger_ != nullptr) lodger_->ReturnStorage();
  lodger_ = nullptr;
}

ScreenPoint Window::Place(const TForm& form) const {
  if (form.Position != TPosition::poDesktopCenter) return {form.Left, form.Top};
  return CentredOnThePrimaryMonitor();
}

ScreenPoint Window::CentredOnThePrimaryMonitor() const {
  // A scaled window is centred by the size it has on the screen.
  return CentredOnDesktop(PrimaryOf(MonitorsOf(window_)), scaling_.ToWindow(clientWidth_),
                          scaling_.ToWindow(clientHeight_));
}

void Window::Show(const TForm& form) {
  const ScreenPoint place = Place(form);
  SDL_SetWindowPosition(window_, place.X, place.Y);
  SDL_ShowWindow(window_);
}

bool Window::Next(SDL_Event& event) {
  if (!wait_->Next(event)) return false;
  MapPointerToClient(event, scaling_);
  return true;
}

void Window::KeepOnAMonitor(TForm& form) {
  ScreenRect area;
  SDL_GetWindowPosition(window_, &area.X, &area.Y);
  SDL_GetWindowSize(window_, &area.Width, &area.Height);
  const std::optional<ScaledPlace> moved =
      PlaceAfterMonitorChange(area, wanted_, clientWidth_, clientHeight_, MonitorsOf(window_));
  if (!moved) return;
  if (moved->Window != scaling_) {
    Rescale(moved->Window);
    Present(form);
  }
  SDL_SetWindowPosition(window_, moved->Place.X, moved->Place.Y);
}

void Window::Rescale(Scaling scaling) {
  scaling_ = scaling;
  if (scaling_.Enlarges())
    enlargement_.emplace(scaling_, clientWidth_, clientHeight_);
  else
    enlargement_.reset();
  // SDL makes a surface of the new size at the next request, and takes the picture out of the old
  // one as it reports the change.
  SDL_SetWindowSize(window_, scaling_.ToWindow(clientWidth_), scaling_.ToWindow(clientHeight_));
}

SDL_Rect Window::Copy(const TImage& image, const graphics::TRect& part, SDL_Surface* surface) {
  // Unscaled, the client area is the whole surface.
  int clientWidth = enlargement_ ? clientWidth_ : surface->w;
  int clientHeight = enlargement_ ? clientHeight_ : surface->h;
  // Until a new size has reached the surface, only the client pixels it shows whole.
  if (enlargement_ &&
      (surface->w < enlargement_->WindowWidth() || surface->h < enlargement_->WindowHeight())) {
    const ScreenPoint whole = scaling_.ToClient({surface->w, surface->h});
    clientWidth = std::min(clientWidth, whole.X);
    clientHeight = std::min(clientHeight, whole.Y);
  }
  const graphics::TRect shown = ClientPart(image, part, clientWidth, clientHeight);
  if (shown.Empty()) return {};
  const graphics::TBitmap* picture = image.Picture();
  if (picture->Pixels() == surface->pixels) return ToSdl(shown);
  if (!enlargement_) {
    const uint32_t* source = picture->Row(shown.Top - image.Top) + (shown.Left - image.Left);
    auto* target = static_cast<uint8_t*>(surface->pixels) + shown.Top * surface->pitch +
                   shown.Left * surface->format->BytesPerPixel;
    SDL_ConvertPixels(shown.Width(), shown.Height(), SDL_PIXELFORMAT_RGB888, source,
                      picture->Width() * static_cast<int>(sizeof(uint32_t)),
                      surface->format->format, target, surface->pitch);
    return ToSdl(shown);
  }
  const PictureView view = {
      picture->Pixels(), picture->Width(), image.Left, image.Top,
      ClientPart(image, {0, 0, picture->Width(), picture->Height()}, clientWidth, clientHeight)};
  // Enlarged straight into the surface when its pixels are in the picture's order.
  const bool samePixels = surface->format->format == SDL_PIXELFORMAT_RGB888 &&
                          surface->pitch % static_cast<int>(sizeof(uint32_t)) == 0;
  if (samePixels) {
    const WindowPixels target = {static_cast<uint32_t*>(surface->pixels),
                                 surface->pitch / static_cast<int>(sizeof(uint32_t))};
    return ToSdl(enlargement_->Enlarge(view, shown, target));
  }
  enlarged_.resize(static_cast<size_t>(surface->w) * surface->h);
  const graphics::TRect changed = enlargement_->Enlarge(view, shown, {enlarged_.data(), surface->w});
  if (changed.Empty()) return {};
  SDL_ConvertPixels(changed.Width(), changed.Height(), SDL_PIXELFORMAT_RGB888,
                    enlarged_.data() + changed.Top * surface->w + changed.Left,
                    surface->w * static_cast<int>(sizeof(uint32_t)), surface->format->format,
                    static_cast<uint8_t*>(surface->pixels) + changed.Top * surface->pitch +
                        changed.Left * surface->format->BytesPerPixel,
                    surface->pitch);
  return ToSdl(changed);
}

void Window::Present(TForm& form) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  presented_ = surface;
  LendSurface(form, surface);
  // The form's colour shows only where no picture covers the client area.
  if (!AnyImageCovers(form)) Fill(surface, form.Color);
  for (const auto& component : form.Components()) {
    auto* image = dynamic_cast<TImage*>(component.get());
    if (image == nullptr) continue;
    TakeChanges(*image);
    if (const graphics::TBitmap* picture = image->Picture())
      Copy(*image, {0, 0, picture->Width(), picture->Height()}, surface);
  }
  MarkImagesShown(form);
  SDL_UpdateWindowSurface(window_);
}

void Window::PresentChanges(TForm& form) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (surface != presented_ || !AnyImageCovers(form)) {
    Present(form);
    return;
  }
  std::vector<SDL_Rect> sent;
  for (const auto& component : form.Components()) {
    auto* image = dynamic_cast<TImage*>(component.get());
    if (image == nullptr) continue;
    const SDL_Rect rect = Copy(*image, TakeChanges(*image), surface);
    if (rect.w > 0) sent.push_back(rect);
  }
  MarkImagesShown(form);
  if (!sent.empty())
    SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
}

void Window::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  SDL_SetCursor(cursor == TCursor::crHandPoint && hand_ != nullptr ? hand_
                                                                   : SDL_GetDefaultCursor());
}

void Window::CapturePointer(bool captured) { SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE); }

}  // namespace forms
