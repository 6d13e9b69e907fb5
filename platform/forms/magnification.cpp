// Window and client coordinates of an enlarged form, in exact whole-number arithmetic.
#include "platform/forms/magnification.h"

#include <numeric>

#include "platform/forms/desktop_resolution.h"

namespace forms {
namespace {

// C++ division cuts toward zero, so a negative inexact quotient comes out one too high: -1 / 2
// gives 0, and 0 * 2 > -1 lowers it to -1. The test holds for positive divisors only.
int FloorDivide(long long dividend, long long divisor) {
  const long long quotient = dividend / divisor;
  return static_cast<int>(quotient * divisor > dividend ? quotient - 1 : quotient);
}

// The floor of the negated value, negated again: 7 over 2 becomes -floor(-3.5) = 4.
int CeilDivide(long long dividend, long long divisor) {
  return -FloorDivide(-dividend, divisor);
}

}  // namespace

// Lowest terms let the member-by-member == compare the ratios themselves: 144 becomes 3/2 and 192
// becomes 2/1.
Magnification::Magnification(int desktopPixelsPerInch) {
  const int common = std::gcd(desktopPixelsPerInch, kDefaultPixelsPerInch);
  numerator_ = desktopPixelsPerInch / common;
  denominator_ = kDefaultPixelsPerInch / common;
}

// Adds one half before the floor, with both sides doubled to stay in whole numbers: 5 at 3/2 is
// (30 + 2) / 4 = 8.
int Magnification::ToWindow(int clientLength) const {
  return FloorDivide(2LL * clientLength * numerator_ + denominator_, 2LL * denominator_);
}

ScreenPoint Magnification::ToClient(ScreenPoint window) const {
  // The floor keeps places left of or above the window negative: at 3/2, window pixel -1 is client
  // pixel -1, not 0.
  return {FloorDivide(1LL * window.X * denominator_, numerator_),
          FloorDivide(1LL * window.Y * denominator_, numerator_)};
}

graphics::TRect Magnification::WindowPart(const graphics::TRect& clientPart) const {
  // The outward rounding below would make an empty part at 1 cover a pixel at 3/2, from 1 to 2.
  if (clientPart.Empty()) return {};
  return {FloorDivide(1LL * clientPart.Left * numerator_, denominator_),
          FloorDivide(1LL * clientPart.Top * numerator_, denominator_),
          CeilDivide(1LL * clientPart.Right * numerator_, denominator_),
          CeilDivide(1LL * clientPart.Bottom * numerator_, denominator_)};
}

}  // namespace forms
