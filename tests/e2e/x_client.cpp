// Xlib and XFixes calls for the tests that look at the game through the X server.
#include "x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

namespace e2e {
namespace {

// Asks one X display for properties, focus, pointer and cursor, and puts plain windows on it.
// Cardinals and Text share Read, which fills a Property; its destructor frees Xlib's buffer, so
// both copy the values out before returning. OpenWindow and CloseWindow end with XSync, so the
// server has handled their requests when the test goes on.
struct Property {
  Atom Type = None;
  int Format = 0;
  unsigned long Count = 0;
  unsigned char* Data = nullptr;
  Property() = default;
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;
  ~Property() {
    if (Data) XFree(Data);
  }
};

// Reads at most 1 << 20 units of four bytes, 4 MiB, from the start. An unset property also yields
// Success but leaves Data null, hence the second test; one that is set but empty passes with Count
// 0.
bool Read(Display* display, unsigned long window, const char* name, Property& property) {
  unsigned long remaining = 0;
  return XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                            AnyPropertyType, &property.Type, &property.Format, &property.Count,
                            &remaining, &property.Data) == Success &&
         property.Data != nullptr;
}

}  // namespace

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XClient::~XClient() {
  if (display_) XCloseDisplay(display_);
}

std::vector<unsigned long> XClient::Cardinals(unsigned long window, const char* property) {
  Property value;
  if (!display_ || !Read(display_, window, property, value) || value.Format != 32) return {};
  // Xlib hands 32-bit values over as longs.
  const auto* items = reinterpret_cast<const unsigned long*>(value.Data);
  return {items, items + value.Count};
}

std::string XClient::Text(unsigned long window, const char* property) {
  Property value;
  if (!display_ || !Read(display_, window, property, value) || value.Format != 8) return {};
  // The length comes from Count, not from a terminator, so zero bytes inside the property are
  // kept.
  return {reinterpret_cast<const char*>(value.Data), value.Count};
}

unsigned long XClient::FocusWindow() {
  if (!display_) return None;
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display_, &focus, &revertTo);
  return focus;
}

bool XClient::PointerHeld() {
  // The only way to ask is to try: the server answers AlreadyGrabbed if another client has the
  // pointer. A grab that succeeds is released at once, and XSync sees to it that the release is
  // done before the test moves the pointer again.
  const int status = XGrabPointer(display_, DefaultRootWindow(display_), False, ButtonPressMask,
                                  GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  if (status == GrabSuccess) XUngrabPointer(display_, CurrentTime);
  XSync(display_, False);
  return status == AlreadyGrabbed;
}

std::optional<CursorPicture> XClient::Cursor() {
  if (!display_) return std::nullopt;
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) return std::nullopt;
  CursorPicture picture{
      image->width, image->height,
      std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height),
      image->name ? image->name : ""};
  // The picture and name lie in the same block as the image, so this one call frees them all and
  // must follow the copying.
  XFree(image);
  return picture;
}

unsigned long XClient::OpenWindow(const WindowGeometry& place, Rgb colour, const std::string& title,
                                  PointerShape pointer) {
  if (!display_) return None;
  const int screen = DefaultScreen(display_);
  // Packs the channels as a 24-bit TrueColor pixel: 1, 2, 3 gives 0x010203.
  const unsigned long pixel =
      (static_cast<unsigned long>(colour.R) << 16) | (colour.G << 8) | colour.B;
  const Window window = XCreateSimpleWindow(display_, RootWindow(display_, screen), place.X,
                                            place.Y, static_cast<unsigned>(place.Width),
                                            static_cast<unsigned>(place.Height), 0, pixel, pixel);
  XStoreName(display_, window, title.c_str());
  // Where the program asks: a window manager otherwise places a new window by its own rules.
  XSizeHints hints = {};
  hints.flags = USPosition | USSize;
  hints.x = place.X;
  hints.y = place.Y;
  hints.width = place.Width;
  hints.height = place.Height;
  // Must come before the mapping, since a window manager reads the hints when the window asks to
  // be mapped.
  XSetWMNormalHints(display_, window, &hints);
  if (pointer == PointerShape::Hand)
    XDefineCursor(display_, window, XCreateFontCursor(display_, XC_hand2));
  XMapRaised(display_, window);
  XSync(display_, False);
  return window;
}

void XClient::CloseWindow(unsigned long window) {
  if (!display_) return;
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

}  // namespace e2e
