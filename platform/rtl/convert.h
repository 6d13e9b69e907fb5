// Text to whole number and back, as the run time library converts them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rtl {

class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Accepts only a decimal number (an optional sign, then digits; leading zeros allowed) that
// fits in 32 bits; anything else raises EConvertError with a message that names the text.
int32_t StrToInt(std::string_view text);

std::string IntToStr(int32_t value);

}  // namespace rtl
