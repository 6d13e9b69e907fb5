// Text to whole number: decimal only, 32-bit range, errors that name the text; and back.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/rtl/convert.h"

namespace {

struct Accepted {
  const char* Text;
  int32_t Value;
};

// The long row of zeros shows that range is judged by value, not by the number of digits.
// INT32_MIN is the edge case for the sign: its magnitude, 2147483648, doesn't fit in a positive
// int32_t.
const Accepted AcceptedTexts[] = {
    {"0", 0},           {"07", 7},     {"16", 16},   {"+5", 5},
    {"-5", -5},         {"-0", 0},     {"0000000000000000000042", 42},
    {"2147483647", INT32_MAX},         {"-2147483648", INT32_MIN},
};

TEST(StrToIntTest, AcceptsSignedDecimalNumbersInRange) {
  for (const auto& [text, value] : AcceptedTexts) {
    EXPECT_EQ(rtl::StrToInt(text), value) << text;
  }
}

// Spaces aren't trimmed and a sign needs digits after it. 2147483648 and -2147483649 are each one
// step outside the range.
const char* const RejectedTexts[] = {
    "",   "+",    "-",    "abc",  "12a",  " 1",         "1 ",          "+-5", "--1", "1-",
    "0x10", "$10", "1.5", "1e3", "2147483648", "-2147483649", "99999999999999999999999",
};

TEST(StrToIntTest, RejectsAnythingElseNamingTheText) {
  for (const char* text : RejectedTexts) {
    try {
      rtl::StrToInt(text);
      // Reached only when nothing was thrown; it records the failure and lets the remaining texts
      // be tried.
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const rtl::EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(StrToIntTest, ReadsOnlyTheViewItIsGiven) {
  // The view holds "23" but a '4' follows it in memory, so reading on to the terminating zero
  // would give 234.
  const std::string_view field = std::string_view("1234").substr(1, 2);
  EXPECT_EQ(rtl::StrToInt(field), 23);
}

TEST(IntToStrTest, WritesPlainDecimalThatReadsBack) {
  for (int32_t value : {0, 7, -7, 16, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(rtl::StrToInt(rtl::IntToStr(value)), value);
  }
  EXPECT_EQ(rtl::IntToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(rtl::IntToStr(9), "9");
}

}  // namespace
