// Where the finder places a sound, and whether it sees the sound whole, in recordings made here
// from the wave images as the game and the recorder make them: played at the sink's rate, brought
// down to the recording's.
#include "cue_finder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "monitor_recording.h"
#include "wave_samples.h"

namespace e2e {
namespace {

constexpr int kRate = MonitorRecording::kRate;
constexpr int kPlayedRate = MonitorRecording::kSinkRate;
constexpr int kStep = kPlayedRate / kRate;  // played samples in a recorded one

// A wave image as the game plays it.
std::vector<int16_t> Played(const std::string& name) {
  std::string error;
  return WaveSamples(WavePath(name), kPlayedRate, error);
}

// What the sink played, as the recorder hears it.
std::vector<int16_t> Recorded(const std::vector<int16_t>& played) {
  std::string error;
  return Resampled(played, kPlayedRate, kRate, error);
}

struct CutIn {
  const char* What;
  int Lead;     // played samples of quiet before the Start sound
  bool CutOff;  // the End sound stops 60 ms before its end
};

void PrintTo(const CutIn& cut, std::ostream* out) { *out << cut.What << ", lead " << cut.Lead; }

class CutInto : public testing::TestWithParam<CutIn> {};

// End replaces the Start sound while it still sounds, as a click on End does, at every fraction of
// a recorded sample; the finder places End where it began and sees it whole only when it is.
TEST_P(CutInto, EndIsPlacedWhereItBeganAndSeenWholeOnlyWhenItIs) {
  const CutIn& cut = GetParam();
  const std::vector<int16_t> start = Played("M1WAVE");
  std::vector<int16_t> end = Played("M0WAVE");
  ASSERT_FALSE(start.empty());
  ASSERT_FALSE(end.empty());
  if (cut.CutOff) end.resize(end.size() - static_cast<size_t>(kPlayedRate * 60 / 1000));
  std::vector<int16_t> played(static_cast<size_t>(kPlayedRate / 10 + cut.Lead), 0);
  // The Start sound is cut off at 150 ms, loud still: End comes in with no quiet before it.
  played.insert(played.end(), start.begin(), start.begin() + kPlayedRate * 150 / 1000);
  const long endPlayedAt = static_cast<long>(played.size());
  played.insert(played.end(), end.begin(), end.end());
  played.resize(played.size() + kPlayedRate / 5, 0);

  const CueFinder finder({"M1WAVE", "M0WAVE"}, kRate, kPlayedRate);
  ASSERT_EQ(finder.Error(), "");
  const std::vector<HeardCue> heard = finder.Find(Recorded(played));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].Name, "M0WAVE");
  EXPECT_NEAR(static_cast<double>(heard[1].Start), static_cast<double>(endPlayedAt) / kStep, 1.0);
  EXPECT_EQ(heard[1].ToTheEnd, !cut.CutOff);
}

std::vector<CutIn> EveryFraction() {
  std::vector<CutIn> cases;
  for (int lead = 0; lead < kStep; ++lead) {
    cases.push_back({"whole", lead, false});
    cases.push_back({"cut off", lead, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFractionOfASample, CutInto, testing::ValuesIn(EveryFraction()),
                         [](const testing::TestParamInfo<CutIn>& info) {
                           return std::string(info.param.CutOff ? "CutOff" : "Whole") + "Lead" +
                                  std::to_string(info.param.Lead);
                         });

// A move clicked in the Start sound's last milliseconds cuts it off there: the move sound is heard,
// not taken for a stretch of the Start sound.
TEST(CutIntoTheTail, AMoveInTheStartSoundsLastMillisecondsIsHeard) {
  const std::vector<int16_t> start = Played("M1WAVE");
  const std::vector<int16_t> move = Played("BLACKWAVE");
  const CueFinder finder({"M1WAVE", "BLACKWAVE"}, kRate, kPlayedRate);
  for (int left : {5, 10, 15, 25}) {
    SCOPED_TRACE(std::to_string(left) + " ms of the Start sound left");
    std::vector<int16_t> played(static_cast<size_t>(kPlayedRate / 10), 0);
    played.insert(played.end(), start.begin(),
                  start.end() - static_cast<long>(kPlayedRate * left / 1000));
    const long movePlayedAt = static_cast<long>(played.size());
    played.insert(played.end(), move.begin(), move.end());
    played.resize(played.size() + kPlayedRate / 5, 0);

    const std::vector<HeardCue> heard = finder.Find(Recorded(played));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].Name, "BLACKWAVE");
    EXPECT_NEAR(static_cast<double>(heard[1].Start), static_cast<double>(movePlayedAt) / kStep,
                1.0);
  }
}

// A stretch PulseAudio's recorder made of the real game: End cut into the Start sound half a
// sample off the recording's samples, whole, beginning at sample 1600.
TEST(RecordedByPulseAudio, EndHalfASampleOffIsPlacedWhereItBeganAndSeenWhole) {
  std::ifstream file(std::string(QUADRILLO_SOURCE_DIR) +
                         "/tests/e2e/recordings/end-cut-into-start-half-sample-off.s16",
                     std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<int16_t> recording(bytes.size() / 2);
  std::memcpy(recording.data(), bytes.data(), recording.size() * 2);
  ASSERT_EQ(recording.size(), 4072u);

  const CueFinder finder({"M0WAVE"}, kRate, kPlayedRate);
  const std::vector<HeardCue> heard = finder.Find(recording);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(static_cast<double>(heard[0].Start), 1600.0, 1.0);
  EXPECT_TRUE(heard[0].ToTheEnd);
}

}  // namespace
}  // namespace e2e
