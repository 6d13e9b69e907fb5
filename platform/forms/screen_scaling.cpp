// The choice between a program that sees the desktop's resolution and an enlarged window.
#include "platform/forms/screen_scaling.h"

#include "platform/forms/desktop_resolution.h"

namespace forms {

ScreenScaling ChooseScaling(int desktopPixelsPerInch) {
  if (desktopPixelsPerInch < kLeastEnlargedPixelsPerInch) return {desktopPixelsPerInch, {}};
  return {kDefaultPixelsPerInch, Magnification(desktopPixelsPerInch)};
}

}  // namespace forms
