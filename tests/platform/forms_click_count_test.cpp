// Counting the presses of a multiple click where SDL does not: its time and distance rule.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/forms/click_count.h"

namespace forms {
namespace {

// Feeds timed, placed presses to one ClickCount per case and compares the count that comes back
// after each press, so a restart in mid-sequence shows as well as the final number. Each case
// lists its presses beside the counts expected for them, in the same order, and names itself in a
// failure's output.
struct Press {
  uint32_t Milliseconds;
  ScreenPoint Position;
};

struct CountCase {
  const char* Name;
  std::vector<Press> Presses;
  std::vector<int> Counts;
  friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.Name; }
};

class ClickCounting : public testing::TestWithParam<CountCase> {};

TEST_P(ClickCounting, APressSoonAndNearAddsToTheCountAnyOtherStartsAgain) {
  ClickCount count;
  std::vector<int> counts;
  for (const Press& press : GetParam().Presses) counts.push_back(count.Press(press.Milliseconds, press.Position));
  EXPECT_EQ(counts, GetParam().Counts);
  // Last() must still give the newest press's count; back() needs a case with at least one press.
  EXPECT_EQ(count.Last(), GetParam().Counts.back());
}

// The limits show in pairs: 499 ms after the last press still counts and 500 does not; 32 pixels
// away on either axis counts and 33 does not. Across the wrap, 0x40 - 0xFFFFFF00 in unsigned
// arithmetic is 0x140, or 320 ms, so the second press is in time.
INSTANTIATE_TEST_SUITE_P(
    Presses, ClickCounting,
    testing::Values(CountCase{"Single", {{1000, {10, 10}}}, {1}},
                    CountCase{"Double", {{1000, {10, 10}}, {1080, {10, 10}}}, {1, 2}},
                    CountCase{"Triple", {{1000, {10, 10}}, {1200, {12, 9}}, {1400, {12, 9}}}, {1, 2, 3}},
                    CountCase{"JustInTime", {{1000, {10, 10}}, {1499, {10, 10}}}, {1, 2}},
                    CountCase{"TooLate", {{1000, {10, 10}}, {1500, {10, 10}}}, {1, 1}},
                    CountCase{"JustNear", {{1000, {10, 10}}, {1100, {42, 42}}}, {1, 2}},
                    CountCase{"TooFarAcross", {{1000, {10, 10}}, {1100, {43, 10}}}, {1, 1}},
                    CountCase{"TooFarDown", {{1000, {10, 10}}, {1100, {10, -23}}}, {1, 1}},
                    // The input clock wraps after 49 days; the rule holds across.
                    CountCase{"AcrossTheClocksWrap", {{0xFFFFFF00u, {10, 10}}, {0x40, {10, 10}}}, {1, 2}},
                    CountCase{"FirstPressAtZero", {{0, {0, 0}}, {100, {0, 0}}}, {1, 2}}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace forms
