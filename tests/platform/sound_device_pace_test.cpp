// The device's lead over the ear, read from the moments it asks for buffers.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

#include "platform/sound/playback.h"
#include "tests/platform/sentence_test_name.h"

namespace {

using sound::DevicePace;
using std::chrono::microseconds;
using Clock = DevicePace::Clock;

// 256 samples at the device's rate.
constexpr auto kBuffer = sound::DurationOf(256);

struct Pace {
  const char* Name;
  std::vector<int> RequestsAtBuffers;  // the moment of each request, counted in buffers' time
  std::vector<int> HeldBuffers;        // what the device holds before each buffer, in buffers
};

// A server that asks for its whole store at once and then one buffer as each one is played.
const Pace kPaces[] = {
    {"a server holding one buffer", {0, 0, 1, 2, 3, 4}, {0, 1, 1, 1, 1, 1}},
    {"a server holding three buffers", {0, 0, 0, 0, 1, 2, 3}, {0, 1, 2, 3, 3, 3, 3}},
    // A late request is not taken for a smaller store: the device played silence meanwhile.
    {"a server that ran dry once", {0, 0, 0, 1, 5, 6, 7}, {0, 1, 2, 2, 2, 2, 2}},
    // A first answer that comes late must not make every later store look smaller.
    {"a server that started late", {0, 3, 3, 3, 4, 5}, {0, 0, 1, 2, 2, 2}},
    // ALSA's null device: nothing is heard, so nothing is waited for beyond the sound itself.
    {"a device that takes samples at once", std::vector<int>(400, 0), {}},
};

void PrintTo(const Pace& pace, std::ostream* out) { *out << pace.Name; }

class DevicePaceTable : public testing::TestWithParam<Pace> {};

TEST_P(DevicePaceTable, HeldIsTheLargestLeadOverRealTime) {
  const Pace& pace = GetParam();
  DevicePace device;
  const Clock::time_point start = Clock::now();
  std::vector<Clock::duration> held;
  for (const int at : pace.RequestsAtBuffers)
    held.push_back(device.Take(256, start + at * kBuffer));
  if (pace.HeldBuffers.empty()) {
    EXPECT_EQ(held.back(), Clock::duration::zero());
    return;
  }
  ASSERT_EQ(held.size(), pace.HeldBuffers.size());
  for (size_t i = 0; i < held.size(); ++i) {
    // Within the microseconds that buffer times are rounded to.
    const Clock::duration expected = pace.HeldBuffers[i] * kBuffer;
    EXPECT_LE(std::chrono::abs(held[i] - expected), microseconds(5)) << "request " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Paces, DevicePaceTable, testing::ValuesIn(kPaces),
                         [](const testing::TestParamInfo<Pace>& info) {
                           return SentenceTestName(info.param.Name);
                         });

}  // namespace
