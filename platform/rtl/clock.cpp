// The system clock: local time of day, the date and time texts in the user's locale formats.
#include "platform/rtl/clock.h"

#include <chrono>
#include <clocale>
#include <cmath>
#include <ctime>
#include <mutex>

namespace rtl {

namespace {

// Answers requests for the time, the date and their texts through whichever clock `current` points
// at, or the system clock while it is null. The system clock reads local time afresh on each call,
// and its texts go through strftime, which needs the user's locale set first. `current` does not
// own its clock, so a replacement must outlive its use.
constexpr long long MillisecondsPerDay = 86'400'000;

// A program starts in the "C" locale, so without this call %x and %X would ignore the user's
// formats.
void UseUserTimeFormats() {
  static std::once_flag done;
  std::call_once(done, [] { std::setlocale(LC_TIME, ""); });
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string Format(const char* format, const std::tm& time) {
  UseUserTimeFormats();
  char text[128];
  const std::size_t length = std::strftime(text, sizeof text, format, &time);
  // strftime returns 0 when the text does not fit, which gives an empty string here.
  return std::string(text, length);
}

class SystemLocalClock : public LocalClock {
 public:
  double TimeOfDay() override {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same reading as the seconds, so both belong to one instant.
    const long long millisecond =
        duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const long long ofDay =
        ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + millisecond;
    return static_cast<double>(ofDay) / MillisecondsPerDay;
  }

  std::string ShortDateText() override { return Format("%x", LocalNow()); }

  int Month() override { return LocalNow().tm_mon + 1; }

  std::string LongTimeText(double dayFraction) override {
    // Like the old library, the sign and any whole days are dropped: only the time of day shows.
    const long long total = std::llround(std::fabs(dayFraction) * MillisecondsPerDay);
    // For -1.75, total is 151,200,000; the remainder 64,800,000 gives 64,800 seconds, shown as
    // 18:00:00.
    const long long seconds = (total % MillisecondsPerDay) / 1000;
    std::tm time{};
    time.tm_hour = static_cast<int>(seconds / 3600);
    time.tm_min = static_cast<int>(seconds / 60 % 60);
    time.tm_sec = static_cast<int>(seconds % 60);
    return Format("%X", time);
  }
};

LocalClock* current = nullptr;

}  // namespace

LocalClock& SystemClock() {
  static SystemLocalClock clock;
  return clock;
}

void SetLocalClock(LocalClock& clock) { current = &clock; }

LocalClock& CurrentLocalClock() { return current ? *current : SystemClock(); }

double Time() { return CurrentLocalClock().TimeOfDay(); }

std::string DateText() { return CurrentLocalClock().ShortDateText(); }

std::string TimeToStr(double dayFraction) { return CurrentLocalClock().LongTimeText(dayFraction); }

}  // namespace rtl
