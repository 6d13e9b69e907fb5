// The local clock and the user's date and time formats, behind a seam for tests.
#pragma once

#include <string>

namespace rtl {

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  // The local time of day as a fraction of a day, 0 <= t < 1, to the millisecond.
  virtual double TimeOfDay() = 0;
  // Today's local date in the user's short date format (strftime's %x under LC_TIME).
  virtual std::string ShortDateText() = 0;
  // Today's local month, 1 to 12.
  virtual int Month() = 0;
  // A time of day (a fraction of a day) in the user's long time format (strftime's %X).
  virtual std::string LongTimeText(double dayFraction) = 0;
};

// The real clock; reads the locale's time formats once, after setlocale(LC_TIME, "").
LocalClock& SystemClock();

void SetLocalClock(LocalClock& clock);
LocalClock& CurrentLocalClock();

// The run time library's names for the operations of the current clock.
double Time();
std::string DateText();
std::string TimeToStr(double dayFraction);

}  // namespace rtl
