// A scaled desktop and the form's window: the desktop's Xft.dpi, what the program is told, how much
// larger the window shows the pictures, fitted to a monitor, and the pointer mapped back.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/placement.h"
#include "platform/graphics/rect.h"

namespace forms {

// The resolution a desktop assumes when it sets none.
inline constexpr int kDefaultPixelsPerInch = 96;
// Five times the default, the old system's largest scaling; a larger value is taken as garbage,
// since a title thousands of pixels high would only cost memory.
inline constexpr int kLargestPixelsPerInch = 480;
// From this resolution on the program is told 96 and its window is scaled instead: its texts
// would otherwise outgrow a window of fixed size.
inline constexpr int kWindowScalingThreshold = 144;

// The Xft.dpi entry of an X resource string (the RESOURCE_MANAGER text of the root window).
// The old device's logical pixels per inch are whole numbers, so a fractional value is rounded to
// the nearest, halves away from zero (120.5 gives 121). Nothing when the entry is absent, is not
// a number, or rounds to outside 1 to kLargestPixelsPerInch.
std::optional<int> PixelsPerInchFromResources(const std::string& resources);

// The X11 desktop's Xft.dpi, read on the display SDL uses; kDefaultPixelsPerInch when it is unset
// or unreadable.
int X11DesktopPixelsPerInch();

// How much larger than its client area a window shows a form: a resolution over the 96 pixels
// per inch the program is told, kept exact as a fraction.
class Scaling {
 public:
  // None: the window shows the client area pixel for pixel.
  Scaling() = default;
  explicit Scaling(int pixelsPerInch);

  bool Enlarges() const { return numerator_ != denominator_; }
  int Numerator() const { return numerator_; }
  int Denominator() const { return denominator_; }
  // The resolution this scaling stands for: 192 for 2.
  int PixelsPerInch() const { return numerator_ * kDefaultPixelsPerInch / denominator_; }

  // A client length in window pixels, rounded to the nearest.
  int ToWindow(int clientLength) const;
  // The client pixel whose enlarged block holds the window pixel; also outside the window, as the
  // pointer is while captured.
  ScreenPoint ToClient(ScreenPoint window) const;
  // The window pixels whose colour depends on the client pixels of the part.
  graphics::TRect WindowPart(const graphics::TRect& clientPart) const;

  bool operator==(const Scaling&) const = default;

 private:
  int numerator_ = 1;
  int denominator_ = 1;
};

struct DesktopScaling {
  // What sizes in points are turned into pixels with.
  int ProgramPixelsPerInch = kDefaultPixelsPerInch;
  // How much larger the window shows the program's pictures, on a monitor large enough.
  Scaling Window;
  bool operator==(const DesktopScaling&) const = default;
};

// Below kWindowScalingThreshold the program sees the desktop's own resolution and its window is
// not scaled; from there on it sees 96 and its window is scaled by the resolution / 96.
DesktopScaling ChooseScaling(int desktopPixelsPerInch);

// The wanted scaling of the client area when its window fits the monitor; else the largest that
// does, as a whole resolution over 96 like the desktop's own; none when not even that fits.
// An empty monitor is an unknown one: the wanted scaling stays.
Scaling FitScaling(Scaling wanted, int clientWidth, int clientHeight, const ScreenRect& monitor);

// Where a window goes once the monitors have changed, and its scaling there.
struct ScaledPlace {
  ScreenPoint Place;
  Scaling Window;
  bool operator==(const ScaledPlace&) const = default;
};

// Nothing while the window is still wholly on a monitor: a window the player sees whole stays as
// it is. Else it goes to the primary monitor, its scaling chosen again for that monitor as at
// start (so it shrinks to fit a smaller one and grows back, up to the wanted one, on a larger one),
// and is centred there by its new size.
std::optional<ScaledPlace> PlaceAfterMonitorChange(const ScreenRect& window, Scaling wanted,
                                                   int clientWidth, int clientHeight,
                                                   const std::vector<Monitor>& monitors);

// A pointer event's window position turned into the client position its pixel shows; other
// events are left as they are.
void MapPointerToClient(SDL_Event& event, const Scaling& scaling);

}  // namespace forms
