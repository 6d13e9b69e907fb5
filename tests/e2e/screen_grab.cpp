// XGetImage with the visual's own colour masks, so any TrueColor depth reads as 8-bit RGB.
#include "screen_grab.h"

#include <X11/Xutil.h>

#include <bit>
#include <memory>

#include "x_client.h"
#include "x_error_trap.h"

namespace e2e {
namespace {

// One colour channel of a pixel, widened or narrowed to 8 bits.
class Channel {
 public:
  // The shift is the number of zero bits below the mask and most_ the channel's largest value:
  // 0xff00 gives 8 and 255. An empty mask takes shift 0, as countr_zero would give the type's full
  // width, an undefined shift.
  explicit Channel(unsigned long mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), most_(mask >> shift_) {}
  uint8_t Of(unsigned long pixel) const {
    // Multiplying before dividing keeps the precision: in a 5-bit channel 31 becomes 255 and 16
    // becomes 131. An empty mask reads as 0 instead of dividing by zero.
    return most_ == 0 ? 0 : static_cast<uint8_t>(((pixel & mask_) >> shift_) * 255 / most_);
  }

 private:
  // Declared in this order because most_ is initialised from shift_.
  unsigned long mask_;
  int shift_;
  unsigned long most_;
};

// XDestroyImage frees the pixel data along with the structure, so nothing may point into the image
// after its owner goes.
struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

std::optional<Picture> GrabArea(const std::string& display, unsigned long window,
                                const WindowGeometry& area, std::string* error) {
  const XClient x(display);
  ::Display* const connection = x.Connection();
  if (!connection) {
    *error = "cannot open display " + display;
    return std::nullopt;
  }
  // In place before the first request that names the window: Xlib's default handler ends the
  // process on an X error, such as the one for a window already gone.
  const XErrorTrap trap;
  const Window source = window != 0 ? window : DefaultRootWindow(connection);
  XWindowAttributes attributes{};
  const bool described = XGetWindowAttributes(connection, source, &attributes) != 0;
  // Null when the attributes could not be had, or when the area reaches outside the window; both
  // end in the one error branch below.
  const std::unique_ptr<XImage, ImageDestroyer> image(
      described ? XGetImage(connection, source, area.X, area.Y, static_cast<unsigned>(area.Width),
                            static_cast<unsigned>(area.Height), AllPlanes, ZPixmap)
                : nullptr);
  XSync(connection, False);
  if (!image) {
    *error = "XGetImage of window " + std::to_string(source) + " failed, X error " +
             std::to_string(trap.Code());
    return std::nullopt;
  }
  // Every server the tests start keeps 24-bit colour in 32-bit pixels: they are read straight
  // from the image rather than one call to Xlib each.
  const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  if (image->bits_per_pixel != 32 || image->byte_order != nativeOrder) {
    *error = "XGetImage gave " + std::to_string(image->bits_per_pixel) +
             "-bit pixels in byte order " + std::to_string(image->byte_order) +
             "; the tests read 32-bit ones in this machine's order";
    return std::nullopt;
  }
  const Channel red(attributes.visual->red_mask);
  const Channel green(attributes.visual->green_mask);
  const Channel blue(attributes.visual->blue_mask);
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(area.Width) * static_cast<size_t>(area.Height) * 3);
  for (int y = 0; y < area.Height; ++y) {
    // Rows lie bytes_per_line apart, which may exceed four bytes times the width, so each start is
    // worked out from y.
    const auto* row = reinterpret_cast<const uint32_t*>(image->data + static_cast<ptrdiff_t>(y) *
                                                                          image->bytes_per_line);
    for (int x = 0; x < area.Width; ++x) {
      const unsigned long pixel = row[x];
      rgb.push_back(red.Of(pixel));
      rgb.push_back(green.Of(pixel));
      rgb.push_back(blue.Of(pixel));
    }
  }
  return Picture(area.Width, area.Height, std::move(rgb));
}

}  // namespace e2e
