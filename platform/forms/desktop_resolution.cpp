// Reads Xft.dpi through Xlib's resource manager: SDL offers no way to the desktop's resources.
#include "platform/forms/desktop_resolution.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

namespace forms {
namespace {

std::optional<int> WholePixelsPerInch(std::string_view value) {
  const auto first = value.find_first_not_of(" \t");
  const auto last = value.find_last_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  value = value.substr(first, last - first + 1);
  double number = 0;
  // from_chars skips no leading blanks, hence the trimming first, and it ignores the locale, so
  // the decimal mark is always a point. It stops quietly at the first character it cannot use:
  // "96dpi" parses as 96 and is refused only because end falls short. It also accepts "inf" and
  // "nan".
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
    return std::nullopt;
  // Checked before rounding, so lround gets only small values: 0.5 gives 1 and 480.4 gives 480,
  // while 480.5 would give 481 and is refused.
  if (number < 0.5 || number >= kLargestPixelsPerInch + 0.5) return std::nullopt;
  return static_cast<int>(std::lround(number));
}

struct DatabaseDeleter {
  void operator()(_XrmHashBucketRec* database) const { XrmDestroyDatabase(database); }
};
struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

}  // namespace

std::optional<int> PixelsPerInchFromResources(const std::string& resources) {
  // Xlib requires this before any other Xrm call.
  XrmInitialize();
  const std::unique_ptr<_XrmHashBucketRec, DatabaseDeleter> database(
      XrmGetStringDatabase(resources.c_str()));
  if (!database) return std::nullopt;
  char* type = nullptr;
  XrmValue value{};
  if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || value.addr == nullptr)
    return std::nullopt;
  // value.addr points into the database's own memory, so the text is parsed before the database is
  // destroyed on return.
  return WholePixelsPerInch(value.addr);
}

int X11DesktopPixelsPerInch() {
  // A short second connection: SDL's own is not reachable before the window exists.
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return kDefaultPixelsPerInch;
  // The string belongs to the display and must not be freed here.
  const char* resources = XResourceManagerString(display.get());
  if (resources == nullptr) return kDefaultPixelsPerInch;
  return PixelsPerInchFromResources(resources).value_or(kDefaultPixelsPerInch);
}

}  // namespace forms
