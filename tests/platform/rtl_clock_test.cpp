// The clock: time of day to the millisecond, the month, the date text and the time text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/rtl/clock.h"

namespace {

// The clock gives times as fractions of a day; times this they become milliseconds, so 0.25 is
// 21,600,000.
constexpr double MillisecondsPerDay = 86'400'000;

// Takes the expected text from the C library itself, so the comparison holds under whatever locale
// the tests run. strftime returns the length it wrote, which sets the length of the string.
std::string LocaleTimeText(int hour, int minute, int second) {
  std::tm time{};
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  char text[128];
  return std::string(text, std::strftime(text, sizeof text, "%X", &time));
}

// A null locale only asks for the current one and changes nothing. Exact texts and lengths are
// checked only when this is true; the prefix test lets names such as "C.UTF-8" count too.
bool UnderCLocale() {
  const std::string name = std::setlocale(LC_TIME, nullptr);
  return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

TEST(SystemClockTest, TimeOfDayIsTheLocalTimeInWholeMilliseconds) {
  const std::time_t before = std::time(nullptr);
  const double timeOfDay = rtl::SystemClock().TimeOfDay();
  std::tm local{};
  localtime_r(&before, &local);
  const double milliseconds = timeOfDay * MillisecondsPerDay;
  // A reading finer than a millisecond would leave a fraction here; the tolerance covers only the
  // floating-point error of going through a fraction of a day.
  EXPECT_NEAR(milliseconds, std::round(milliseconds), 1e-4);
  ASSERT_GE(timeOfDay, 0.0);
  ASSERT_LT(timeOfDay, 1.0);
  // For 12:34:56 this is ((12 * 60 + 34) * 60 + 56) * 1000 = 45,296,000.
  const double expected = ((local.tm_hour * 60.0 + local.tm_min) * 60 + local.tm_sec) * 1000;
  // Allows for a second boundary passed between the two readings; not for midnight.
  if (expected < MillisecondsPerDay - 5000) {
    // The earlier reading has whole seconds only, so the clock is normally 0 to 999 ms ahead of
    // it; adding 500 aims at the middle of that range.
    EXPECT_NEAR(milliseconds, expected + 500, 2500);
  }
}

TEST(SystemClockTest, MonthAndDateAreToday) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0, so January is 0 there and 1 here.
  EXPECT_EQ(rtl::SystemClock().Month(), local.tm_mon + 1);
  const std::string date = rtl::SystemClock().ShortDateText();
  char expected[128];
  EXPECT_EQ(date, std::string(expected, std::strftime(expected, sizeof expected, "%x", &local)));
  if (UnderCLocale()) {
    EXPECT_EQ(date.size(), 8u) << date;
  }
}

struct TimeTextCase {
  double Milliseconds;
  int Hour, Minute, Second;
};

const TimeTextCase TimeTextCases[] = {
    {0, 0, 0, 0},
    {207'000, 0, 3, 27},
    {207'600, 0, 3, 27},     // milliseconds are dropped, not rounded into the seconds
    {207'999.6, 0, 3, 28},   // but the fraction is first rounded to whole milliseconds
    {45'296'789, 12, 34, 56},
    {86'399'999, 23, 59, 59},
};

TEST(SystemClockTest, LongTimeTextShowsHoursMinutesSecondsInTheLocaleFormat) {
  for (const auto& [milliseconds, hour, minute, second] : TimeTextCases) {
    const std::string text = rtl::SystemClock().LongTimeText(milliseconds / MillisecondsPerDay);
    EXPECT_EQ(text, LocaleTimeText(hour, minute, second)) << milliseconds;
  }
  if (UnderCLocale()) {
    EXPECT_EQ(rtl::SystemClock().LongTimeText(207'000 / MillisecondsPerDay), "00:03:27");
  }
}

// Gives fixed answers that the system clock would hardly give together. LongTimeText answers
// "noon" for 0.5 alone, which shows that the argument arrives unchanged; 0.5 is exact in binary,
// so comparing with == works.
class FixedClock : public rtl::LocalClock {
 public:
  double TimeOfDay() override { return 0.25; }
  std::string ShortDateText() override { return "2000/05/01"; }
  int Month() override { return 5; }
  std::string LongTimeText(double dayFraction) override {
    return dayFraction == 0.5 ? "noon" : "other";
  }
};

TEST(LocalClockTest, TheSeamRoutesTheLibraryNames) {
  FixedClock fixed;
  rtl::SetLocalClock(fixed);
  EXPECT_EQ(&rtl::CurrentLocalClock(), &fixed);
  EXPECT_EQ(rtl::Time(), 0.25);
  EXPECT_EQ(rtl::DateText(), "2000/05/01");
  EXPECT_EQ(rtl::TimeToStr(0.5), "noon");
  // The current clock is shared by the whole process and fixed is a local, so the system clock
  // must be back before this test returns.
  rtl::SetLocalClock(rtl::SystemClock());
  EXPECT_EQ(&rtl::CurrentLocalClock(), &rtl::SystemClock());
}

}  // namespace
