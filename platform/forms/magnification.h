// How much larger than its client area a window shows a form: a scaled desktop's resolution over
// the 96 pixels per inch the program is told.
#pragma once

#include "platform/forms/placement.h"
#include "platform/graphics/rect.h"

namespace forms {

class Magnification {
 public:
  // None: the window shows the client area pixel for pixel.
  Magnification() = default;
  // desktopPixelsPerInch / 96, kept exact as a fraction.
  explicit Magnification(int desktopPixelsPerInch);

  bool Enlarges() const { return numerator_ != denominator_; }
  // Whether each client pixel becomes a whole block of window pixels.
  bool Whole() const { return numerator_ % denominator_ == 0; }
  int Numerator() const { return numerator_; }
  int Denominator() const { return denominator_; }

  // A client length in window pixels, rounded to the nearest.
  int ToWindow(int clientLength) const;
  // The client pixel whose enlarged block holds the window pixel; also outside the window, as the
  // pointer is while captured.
  ScreenPoint ToClient(ScreenPoint window) const;
  // The window pixels whose colour depends on the client pixels of the part.
  graphics::TRect WindowPart(const graphics::TRect& clientPart) const;

  bool operator==(const Magnification&) const = default;

 private:
  int numerator_ = 1;
  int denominator_ = 1;
};

}  // namespace forms
