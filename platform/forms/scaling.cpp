// The scaling of the form's window: Xft.dpi read through Xlib's resource manager (SDL offers no way
// to the desktop's resources), the choice and fit of the factor, in exact whole-number arithmetic.
#include "platform/forms/scaling.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <numeric>
#include <string_view>

namespace forms {
namespace {

// The whole trimmed text has to be a number, so "96dpi" is refused because parsing stops before
// its end. from_chars also accepts "inf" and "nan"; the finite test matters because a NaN would
// pass both range comparisons below.
std::optional<int> WholePixelsPerInch(std::string_view value) {
  const auto first = value.find_first_not_of(" \t");
  const auto last = value.find_last_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  value = value.substr(first, last - first + 1);
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
    return std::nullopt;
  // Tested before rounding, so lround only sees values whose result lies in range: 0.5 becomes 1
  // and 480.4 becomes 480, while 480.5 would become 481 and is refused.
  if (number < 0.5 || number >= kLargestPixelsPerInch + 0.5) return std::nullopt;
  return static_cast<int>(std::lround(number));
}

struct DatabaseDeleter {
  void operator()(_XrmHashBucketRec* database) const { XrmDestroyDatabase(database); }
};
struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// Built-in division truncates toward zero, so a negative inexact quotient is lowered by one: -1 /
// 2 gives 0, then -1. The divisor must be positive.
int FloorDivide(long long dividend, long long divisor) {
  const long long quotient = dividend / divisor;
  return static_cast<int>(quotient * divisor > dividend ? quotient - 1 : quotient);
}

int CeilDivide(long long dividend, long long divisor) { return -FloorDivide(-dividend, divisor); }

bool Fits(const Scaling& scaling, int clientWidth, int clientHeight, const ScreenRect& monitor) {
  return scaling.ToWindow(clientWidth) <= monitor.Width &&
         scaling.ToWindow(clientHeight) <= monitor.Height;
}

}  // namespace

std::optional<int> PixelsPerInchFromResources(const std::string& resources) {
  XrmInitialize();
  const std::unique_ptr<_XrmHashBucketRec, DatabaseDeleter> database(
      XrmGetStringDatabase(resources.c_str()));
  if (!database) return std::nullopt;
  char* type = nullptr;
  XrmValue value{};
  if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || value.addr == nullptr)
    return std::nullopt;
  // The value points into the database's storage, so it is parsed before the database is destroyed
  // on return.
  return WholePixelsPerInch(value.addr);
}

int X11DesktopPixelsPerInch() {
  // A short second connection: SDL's own is not reachable before the window exists.
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return kDefaultPixelsPerInch;
  // This string belongs to the display connection and must be used before that closes.
  const char* resources = XResourceManagerString(display.get());
  if (resources == nullptr) return kDefaultPixelsPerInch;
  return PixelsPerInchFromResources(resources).value_or(kDefaultPixelsPerInch);
}

Scaling::Scaling(int pixelsPerInch) {
  // Lowest terms let the defaulted equality compare ratios, and 96 becomes 1/1, which does not
  // enlarge; 144 becomes 3/2. The resolution must be positive, since ToClient divides by the
  // numerator.
  const int common = std::gcd(pixelsPerInch, kDefaultPixelsPerInch);
  numerator_ = pixelsPerInch / common;
  denominator_ = kDefaultPixelsPerInch / common;
}

int Scaling::ToWindow(int clientLength) const {
  // Adding half before flooring rounds halves up: at 3/2 a length of 5 gives (30 + 2) / 4 = 8.
  return FloorDivide(2LL * clientLength * numerator_ + denominator_, 2LL * denominator_);
}

ScreenPoint Scaling::ToClient(ScreenPoint window) const {
  // Flooring keeps positions left of or above the window negative: at 3/2, window -1 maps to
  // client -1, not 0, while 2 maps to 1.
  return {FloorDivide(1LL * window.X * denominator_, numerator_),
          FloorDivide(1LL * window.Y * denominator_, numerator_)};
}

graphics::TRect Scaling::WindowPart(const graphics::TRect& clientPart) const {
  // Without this, outward rounding could give an empty part some width: at 3/2, edges 1 and 1
  // would become 1 and 2.
  if (clientPart.Empty()) return {};
  return {FloorDivide(1LL * clientPart.Left * numerator_, denominator_),
          FloorDivide(1LL * clientPart.Top * numerator_, denominator_),
          CeilDivide(1LL * clientPart.Right * numerator_, denominator_),
          CeilDivide(1LL * clientPart.Bottom * numerator_, denominator_)};
}

DesktopScaling ChooseScaling(int desktopPixelsPerInch) {
  // 120 gives 120 with no enlargement; 144 gives 96 with 3/2.
  if (desktopPixelsPerInch < kWindowScalingThreshold) return {desktopPixelsPerInch, {}};
  return {kDefaultPixelsPerInch, Scaling(desktopPixelsPerInch)};
}

// The resolution lowered one pixel per inch at a time until the window fits.
Scaling FitScaling(Scaling wanted, int clientWidth, int clientHeight, const ScreenRect& monitor) {
  if (monitor.Width <= 0 || monitor.Height <= 0) return wanted;
  if (Fits(wanted, clientWidth, clientHeight, monitor)) return wanted;
  // The first fit is the largest, as window sizes never grow while the resolution falls. A client
  // area of 800 by 600 wanted at 192 on a 1366 by 768 monitor stops at 122, 763 pixels high; 123
  // would need 769.
  for (int pixelsPerInch = wanted.PixelsPerInch() - 1; pixelsPerInch > kDefaultPixelsPerInch;
       --pixelsPerInch) {
    const Scaling smaller(pixelsPerInch);
    if (Fits(smaller, clientWidth, clientHeight, monitor)) return smaller;
  }
  // Also reached when the unscaled window is itself larger than the monitor.
  return {};
}

std::optional<ScaledPlace> PlaceAfterMonitorChange(const ScreenRect& window, Scaling wanted,
                                                   int clientWidth, int clientHeight,
                                                   const std::vector<Monitor>& monitors) {
  if (WhollyOnAMonitor(window, monitors)) return std::nullopt;
  const std::optional<ScreenRect> primary = PrimaryMonitor(monitors);
  if (!primary) return std::nullopt;
  const Scaling fitted = FitScaling(wanted, clientWidth, clientHeight, *primary);
  return ScaledPlace{
      CentredOnDesktop(*primary, fitted.ToWindow(clientWidth), fitted.ToWindow(clientHeight)),
      fitted};
}

// Rewrites the event in place, so it must run once per event; relative motion stays in window
// pixels.
void MapPointerToClient(SDL_Event& event, const Scaling& scaling) {
  const auto map = [&](Sint32& x, Sint32& y) {
    const ScreenPoint client = scaling.ToClient({x, y});
    x = client.X;
    y = client.Y;
  };
  if (event.type == SDL_MOUSEMOTION) map(event.motion.x, event.motion.y);
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
    map(event.button.x, event.button.y);
}

}  // namespace forms
