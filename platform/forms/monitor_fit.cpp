// The resolution of an enlarged window lowered, one pixel per inch at a time, until it fits.
#include "platform/forms/monitor_fit.h"

#include "platform/forms/desktop_resolution.h"

namespace forms {
namespace {

// Measures with ToWindow, so the test sees the rounded size; a window that exactly fills the
// monitor fits.
bool Fits(const Magnification& magnification, int clientWidth, int clientHeight,
          const ScreenRect& monitor) {
  return magnification.ToWindow(clientWidth) <= monitor.Width &&
         magnification.ToWindow(clientHeight) <= monitor.Height;
}

}  // namespace

Magnification FitOnMonitor(Magnification wanted, int clientWidth, int clientHeight,
                           const ScreenRect& monitor) {
  if (monitor.Width <= 0 || monitor.Height <= 0) return wanted;
  if (Fits(wanted, clientWidth, clientHeight, monitor)) return wanted;
  // Turns the reduced fraction back into a resolution: 3/2 gives 3 * 96 / 2 = 144.
  const int wantedPixelsPerInch = wanted.Numerator() * kDefaultPixelsPerInch / wanted.Denominator();
  // The first fit going down is the largest. A client of 800 x 600 wanted at 192 on a monitor of
  // 1280 x 1000 ends at 153: its width is 1275 there, but 1283 at 154.
  for (int pixelsPerInch = wantedPixelsPerInch - 1; pixelsPerInch > kDefaultPixelsPerInch;
       --pixelsPerInch) {
    const Magnification smaller(pixelsPerInch);
    if (Fits(smaller, clientWidth, clientHeight, monitor)) return smaller;
  }
  // Not even 97 fits, so the window stays at the client's own size.
  return {};
}

}  // namespace forms
