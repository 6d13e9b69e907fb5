// Text to whole number and back: decimal only, 32-bit range, errors name the text.
#include "platform/rtl/convert.h"

#include <charconv>
#include <string>

namespace rtl {

namespace {

[[noreturn]] void RaiseNotAnInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

int32_t StrToInt(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // A digit must follow the sign: from_chars would otherwise read "+-5" as -5.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') RaiseNotAnInteger(text);
  int64_t magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error != std::errc() || end != digits.data() + digits.size()) RaiseNotAnInteger(text);
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) RaiseNotAnInteger(text);
  return static_cast<int32_t>(value);
}

std::string IntToStr(int32_t value) { return std::to_string(value); }

}  // namespace rtl
