// The cue player on a stand-in device and a clock the test moves: when the device opens and
// closes, when a waiting cue may go on, and what is said when there is no device.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sound/cue_player.h"
#include "tests/platform/sentence_test_name.h"

namespace {

using sound::CuePlayer;
using std::chrono::milliseconds;
using Clock = CuePlayer::Clock;

constexpr milliseconds kQuietSpell(1500);

// Keeps what the player did to it: whether it left it open, and how often it opened it.
class StandInDevice : public sound::AudioDevice {
 public:
  bool Present = true;
  // Only Open clears this. DeviceBack leaves it set, so a lost device stays lost until the player
  // opens it again.
  bool Gone = false;  // stopped for good since it opened
  bool IsOpen = false;
  int Opens = 0;
  std::optional<Clock::time_point> End;

  // A refused open changes nothing, so IsOpen falls only through Close. The no-device scenario
  // ends Closed after a lost device fails to reopen, which needs the player to call Close itself.
  bool Open() override {
    if (!Present) return false;
    ++Opens;
    IsOpen = true;
    Gone = false;
    return true;
  }
  std::string WhyNotOpen() const override { return "nothing there"; }
  void Close() override { IsOpen = false; }
  bool Lost() const override { return Gone; }
  // Forgets the end of the sound before, so that a stale end cannot release the new cue.
  void Play(std::shared_ptr<const sound::DeviceSamples>) override { End.reset(); }
  std::optional<Clock::time_point> EndHeardAt() const override { return End; }
};

enum class Action {
  ExpectCue,
  PlayAndGoOn,  // a 100 ms sound
  PlayAndWait,  // a 100 ms sound
  EndTakenAt,   // the device has taken the sound's end, heard at the step's Value
  Tick,
  DeviceGone,  // the device stops and no new one opens
  DeviceBack,
};
enum class DeviceIs { Open, Closed };
enum class CueIs { Waiting, Free };

struct Step {
  // Reaches the player only with ExpectCue, Tick and the two Play actions; in the other steps it
  // just labels failures.
  int At;  // ms from the start
  Action Do;
  int Value;
  DeviceIs Device;
  CueIs Cue;
  // Opens and Reports are totals since the scenario began, not changes made by this step.
  int Opens;
  int Reports;
  int NextWake;  // ms from the start; -1 for none
};

struct Scenario {
  const char* Name;
  std::vector<Step> Steps;
};

constexpr int kNone = -1;
using enum Action;
using enum DeviceIs;
using enum CueIs;

// How the wake times come about: a 100 ms sound begun at 0 wakes the player at 100. With no end
// known by then it looks again 2 ms later, at 102; an end heard at 118 moves the wake there, and
// the quiet spell then runs to 118 + 1500 = 1618. An end earlier than the sound's length, such as
// 5, leaves 100 standing. With no end at all the wait is given up at 100 + 1000 = 1100.
const Scenario kScenarios[] = {
    {"a press opens the device and the quiet spell closes it",
     {{0, ExpectCue, 0, Open, Free, 1, 0, 1500},
      {1499, Tick, 0, Open, Free, 1, 0, 1500},
      {1500, Tick, 0, Closed, Free, 1, 0, kNone}}},
    {"a cue after the press uses the device the press opened",
     {{0, ExpectCue, 0, Open, Free, 1, 0, 1500},
      {90, PlayAndGoOn, 0, Open, Free, 1, 0, 190},
      {195, EndTakenAt, 205, Open, Free, 1, 0, 205},
      {205, Tick, 0, Open, Free, 1, 0, 1705},
      {1705, Tick, 0, Closed, Free, 1, 0, kNone}}},
    {"a waiting cue goes on once its sound's end has been heard, not before",
     {{0, PlayAndWait, 0, Open, Waiting, 1, 0, 100},
      {100, Tick, 0, Open, Waiting, 1, 0, 102},
      {101, EndTakenAt, 118, Open, Waiting, 1, 0, 118},
      {117, Tick, 0, Open, Waiting, 1, 0, 118},
      {118, Tick, 0, Open, Free, 1, 0, 1618},
      {1618, Tick, 0, Closed, Free, 1, 0, kNone}}},
    {"a device that takes the whole sound at once does not shorten a waiting cue",
     {{0, PlayAndWait, 0, Open, Waiting, 1, 0, 100},
      {1, EndTakenAt, 5, Open, Waiting, 1, 0, 100},
      {50, Tick, 0, Open, Waiting, 1, 0, 100},
      {100, Tick, 0, Open, Free, 1, 0, 1600}}},
    {"a press during the quiet spell keeps the device open a whole spell more",
     {{0, PlayAndGoOn, 0, Open, Free, 1, 0, 100},
      {100, EndTakenAt, 110, Open, Free, 1, 0, 110},
      {110, Tick, 0, Open, Free, 1, 0, 1610},
      {1000, ExpectCue, 0, Open, Free, 1, 0, 2500},
      {2500, Tick, 0, Closed, Free, 1, 0, kNone}}},
    {"a device that stops taking samples lets the waiting cue go a second after the sound",
     {{0, PlayAndWait, 0, Open, Waiting, 1, 0, 100},
      {1099, Tick, 0, Open, Waiting, 1, 0, 1100},
      {1100, Tick, 0, Open, Free, 1, 0, 2600}}},
    {"without a device cues go on at once, said once, until a device opens again",
     {{0, DeviceGone, 0, Closed, Free, 0, 0, kNone},
      {0, PlayAndWait, 0, Closed, Free, 0, 1, kNone},
      {10, ExpectCue, 0, Closed, Free, 0, 1, kNone},
      {20, PlayAndGoOn, 0, Closed, Free, 0, 1, kNone},
      {30, DeviceBack, 0, Closed, Free, 0, 1, kNone},
      {40, PlayAndGoOn, 0, Open, Free, 1, 1, 140},
      {50, DeviceGone, 0, Open, Free, 1, 1, 140},
      {50, Tick, 0, Open, Free, 1, 1, 1550},
      {60, PlayAndGoOn, 0, Closed, Free, 1, 2, kNone}}},
    {"a device that stopped is opened afresh at the next cue",
     {{0, PlayAndGoOn, 0, Open, Free, 1, 0, 100},
      {50, DeviceGone, 0, Open, Free, 1, 0, 100},
      {50, DeviceBack, 0, Open, Free, 1, 0, 100},
      {60, ExpectCue, 0, Open, Free, 2, 0, 1560}}},
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.Name; }

class CuePlayerScenario : public testing::TestWithParam<Scenario> {};

TEST_P(CuePlayerScenario, FollowsTheSteps) {
  StandInDevice device;
  int reports = 0;
  CuePlayer player(device, kQuietSpell, [&](const std::string&) { ++reports; });
  const auto start = Clock::now();
  const auto at = [&](int ms) { return start + milliseconds(ms); };
  // 100 ms at the device's rate.
  const auto sound = std::make_shared<sound::DeviceSamples>(sound::kDeviceRate / 10);
  // Lives outside the loop so that later steps can see a promise handed over earlier. It stays
  // invalid, which counts as Free, until a PlayAndWait step.
  std::future<void> heard;
  for (const Step& step : GetParam().Steps) {
    switch (step.Do) {
      case ExpectCue:
        player.ExpectCue(at(step.At));
        break;
      case PlayAndGoOn:
        player.Play(sound, std::nullopt, at(step.At));
        break;
      case PlayAndWait: {
        std::promise<void> promise;
        heard = promise.get_future();
        player.Play(sound, std::move(promise), at(step.At));
        break;
      }
      case EndTakenAt:
        device.End = at(step.Value);
        break;
      case Tick:
        player.Tick(at(step.At));
        break;
      case DeviceGone:
        device.Present = false;
        // The player is not told: it can learn of the loss only by asking Lost, so the wake time
        // stays at 140 until the Tick that follows.
        device.Gone = true;
        break;
      case DeviceBack:
        device.Present = true;
        break;
    }
    const std::string where = "at " + std::to_string(step.At) + " ms";
    EXPECT_EQ(device.IsOpen, step.Device == Open) << where;
    // A zero timeout polls the future without blocking, so a cue still waiting cannot hang the
    // test.
    const bool waiting =
        heard.valid() && heard.wait_for(milliseconds(0)) != std::future_status::ready;
    EXPECT_EQ(waiting, step.Cue == Waiting) << where;
    EXPECT_EQ(device.Opens, step.Opens) << where;
    EXPECT_EQ(reports, step.Reports) << where;
    // Asked after every step, also those that only touch the device: an EndTakenAt step expects
    // the new end here without a Tick between.
    const std::optional<Clock::time_point> wake = player.NextWake();
    if (step.NextWake == kNone) {
      EXPECT_FALSE(wake) << where;
    } else {
      EXPECT_EQ(wake, at(step.NextWake)) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CuePlayerScenario, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return SentenceTestName(info.param.Name);
                         });

TEST(CuePlayer, StopLetsAWaitingCueGoAndClosesTheDevice) {
  StandInDevice device;
  CuePlayer player(device, kQuietSpell, [](const std::string&) {});
  std::promise<void> promise;
  std::future<void> heard = promise.get_future();
  player.Play(std::make_shared<sound::DeviceSamples>(480), std::move(promise), Clock::now());
  // No Tick comes before the checks, so Stop itself has to fulfil the promise and close the
  // device.
  player.Stop();
  EXPECT_EQ(heard.wait_for(milliseconds(0)), std::future_status::ready);
  EXPECT_FALSE(device.IsOpen);
  EXPECT_FALSE(player.NextWake());
}

}  // namespace
