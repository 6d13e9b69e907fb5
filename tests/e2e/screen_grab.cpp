// XGetImage with the visual's own colour masks, so any TrueColor depth reads as 8-bit RGB.
#include "screen_grab.h"

#include <X11/Xutil.h>

#include <bit>
#include <memory>

#include "x_error_trap.h"

namespace e2e {
namespace {

// One colour channel of a pixel, widened or narrowed to 8 bits.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long most = mask >> shift;
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / most);
}

struct DisplayCloser {
  void operator()(::Display* display) const { XCloseDisplay(display); }
};

struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

std::optional<Picture> GrabArea(const std::string& display, unsigned long window,
                                const WindowGeometry& area, std::string* error) {
  const std::unique_ptr<::Display, DisplayCloser> connection(XOpenDisplay(display.c_str()));
  if (!connection) {
    *error = "cannot open display " + display;
    return std::nullopt;
  }
  const XErrorTrap trap;
  const Window source = window != 0 ? window : DefaultRootWindow(connection.get());
  XWindowAttributes attributes{};
  const bool described = XGetWindowAttributes(connection.get(), source, &attributes) != 0;
  const std::unique_ptr<XImage, ImageDestroyer> image(
      described
          ? XGetImage(connection.get(), source, area.X, area.Y, static_cast<unsigned>(area.Width),
                      static_cast<unsigned>(area.Height), AllPlanes, ZPixmap)
          : nullptr);
  XSync(connection.get(), False);
  if (!image) {
    *error = "XGetImage of window " + std::to_string(source) + " failed, X error " +
             std::to_string(trap.Code());
    return std::nullopt;
  }
  const Visual* visual = attributes.visual;
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(area.Width) * static_cast<size_t>(area.Height) * 3);
  for (int y = 0; y < area.Height; ++y) {
    for (int x = 0; x < area.Width; ++x) {
      const unsigned long pixel = XGetPixel(image.get(), x, y);
      rgb.push_back(Channel(pixel, visual->red_mask));
      rgb.push_back(Channel(pixel, visual->green_mask));
      rgb.push_back(Channel(pixel, visual->blue_mask));
    }
  }
  return Picture(area.Width, area.Height, std::move(rgb));
}

}  // namespace e2e
