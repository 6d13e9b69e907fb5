// The game against a real sound server, PulseAudio or PipeWire with a null sink, recorded from its
// monitor, where each cue is found by its own samples: what only a server does to the game's sound
// (its device let go and opened again, its queue, the server gone or stopped). The cues of a whole
// game on every stack are the cue script's.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <thread>

#include "cue_finder.h"
#include "real_game_fixture.h"
#include "sound_system.h"

namespace e2e {
namespace {

constexpr long kRate = MonitorRecording::kRate;

long Samples(milliseconds duration) { return static_cast<long>(duration.count()) * kRate / 1000; }

// The cues heard in the expected order, each the first of its name after the one before; a cue
// missing or out of order leaves the list short.
std::vector<HeardCue> InOrder(const std::vector<HeardCue>& heard,
                              const std::vector<std::string>& expected) {
  std::vector<HeardCue> found;
  auto from = heard.begin();
  for (const std::string& name : expected) {
    from = std::find_if(from, heard.end(), [&](const HeardCue& cue) { return cue.Name == name; });
    if (from == heard.end()) break;
    found.push_back(*from++);
  }
  return found;
}

std::string Describe(const std::vector<HeardCue>& heard) {
  std::string text;
  for (const HeardCue& cue : heard) text += cue.Name + " at " + std::to_string(cue.Start) + "; ";
  return text;
}

// How much of the game's sound the server keeps queued ahead of its sink, in milliseconds, from
// `pactl list sink-inputs`: pipewire-pulse's target length for a stream that goes through it, or
// the latency a native PipeWire stream asks for; nothing while no stream has the game's name.
std::optional<double> GameStreamQueue(const std::string& sinkInputs) {
  std::istringstream text(sinkInputs);
  std::string block;
  std::vector<std::string> blocks;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("Sink Input #", 0) == 0 && !block.empty()) {
      blocks.push_back(block);
      block.clear();
    }
    block += line + "\n";
  }
  blocks.push_back(block);
  const std::regex sampleFormat(R"re(Sample \w+: (\w+?)(\d+)[lb]e (\d+)ch (\d+)Hz)re");
  const std::regex targetLength(R"re(pulse\.attr\.tlength = "(\d+)")re");
  const std::regex latency(R"re(node\.latency = "(\d+)/(\d+)")re");
  for (const std::string& each : blocks) {
    if (each.find("application.name = \"Quadrillo\"") == std::string::npos) continue;
    std::smatch format, length, asked;
    if (std::regex_search(each, format, sampleFormat) && std::regex_search(each, length, targetLength)) {
      const double frameBytes = std::stod(format[2]) / 8 * std::stod(format[3]);
      return std::stod(length[1]) / frameBytes / std::stod(format[4]) * 1000;
    }
    if (std::regex_search(each, asked, latency)) {
      return std::stod(asked[1]) / std::stod(asked[2]) * 1000;
    }
  }
  return std::nullopt;
}

class SoundServer : public GameTest, public testing::WithParamInterface<SoundStack> {
 protected:
  SoundServer() : GameTest(GetParam()) {}

  void SetUp() override {
#ifdef QUADRILLO_E2E_SANITIZED
    // The sanitized game misses its 5 ms audio deadlines on a busy machine, and the recording then
    // has gaps no wave image matches; the ordinary build's run checks what the player hears.
    GTEST_SKIP() << "timing of a real sound server is checked in the ordinary build";
#endif
    ASSERT_TRUE(finder_.Error().empty()) << finder_.Error();
    GameTest::SetUp();
  }

  // Waits until the recording holds the expected cues in order, from a sample on; those found by
  // then.
  std::vector<HeardCue> WaitForCues(const std::vector<std::string>& expected, long from = 0) {
    const auto deadline = Clock::now() + Scaled(milliseconds(5000));
    for (;;) {
      heard_ = finder_.Find(sound_->Recording().Samples());
      std::erase_if(heard_, [from](const HeardCue& cue) { return cue.Start < from; });
      std::vector<HeardCue> found = InOrder(heard_, expected);
      if (found.size() == expected.size() || Clock::now() >= deadline) return found;
      std::this_thread::sleep_for(milliseconds(50));
    }
  }

  std::optional<Picture> WaitForBoard() {
    return game_.WaitForPicture([&](const Picture& picture) { return ShowsBoard(picture, theme_); },
                                Scaled(milliseconds(3000)));
  }

  size_t StderrLinesSaying(const std::string& text) const {
    const std::string report = game_.Report();
    size_t count = 0;
    for (size_t at = report.find(text); at != std::string::npos; at = report.find(text, at + 1))
      ++count;
    return count;
  }

  CueFinder finder_{{"WINWAVE", "M1WAVE", "BLACKWAVE", "M0WAVE", "WHITEWAVE"},
                    kRate,
                    MonitorRecording::kSinkRate};
  std::vector<HeardCue> heard_;
};

TEST_P(SoundServer, CueAfterTheDeviceWasLetGoIsHeardWhole) {
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  const auto board = WaitForBoard();
  ASSERT_TRUE(board && ShowsBoard(*board, theme_)) << "no board after Start";
  ASSERT_EQ(WaitForCues({"M1WAVE"}).size(), 1u) << "no Start sound: " << Describe(heard_);
  // Once its sounds have been over for a while the game lets the device go: its stream leaves.
  ASSERT_TRUE(sound_->WaitForNoStreams(Scaled(milliseconds(10000))))
      << "the game's stream stayed on the server";
  const long from = static_cast<long>(sound_->Recording().Size());
  const Cell gap = BlankCells(*board, theme_.Face).at(0);
  ASSERT_TRUE(game_.Click(CentreOf(InGapColumn(gap)))) << game_.Report();
  const std::vector<HeardCue> moved = WaitForCues({"BLACKWAVE"}, from);
  ASSERT_EQ(moved.size(), 1u) << "the move sound was not heard: " << Describe(heard_);
  ASSERT_TRUE(
      sound_->WaitForRecording(static_cast<size_t>(moved[0].Start + finder_.Length("BLACKWAVE") +
                                                   Samples(milliseconds(100))),
                               Scaled(milliseconds(5000))));
  EXPECT_TRUE(finder_.TailAt(sound_->Recording().Samples(), "BLACKWAVE", moved[0].Start))
      << "the move sound was cut short: " << Describe(heard_);
}

TEST_P(SoundServer, ServerQueuesLittleOfTheGameSoundAheadOfTheSink) {
  if (GetParam() != SoundStack::PipeWire) {
    GTEST_SKIP() << "PulseAudio queues what the stream asks for; only PipeWire sets its own minimum";
  }
  // Start's sound keeps the stream on the server for the quiet spell after it.
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  std::optional<double> queued;
  std::string said;
  const auto deadline = Clock::now() + Scaled(milliseconds(3000));
  while (!queued && Clock::now() < deadline) {
    const CommandResult listed = RunCommand({"pactl", "list", "sink-inputs"},
                                            sound_->GameEnvironment(), Scaled(milliseconds(2000)));
    said = listed.Out + listed.Err;
    queued = GameStreamQueue(listed.Out);
  }
  ASSERT_TRUE(queued) << "the game's stream was not found:\n" << said;
  // Every cue starts behind what is queued: PipeWire 1.6's own minimum would queue 16 ms.
  EXPECT_LE(*queued, 8.0) << said;
}

TEST_P(SoundServer, ServerThatComesBackIsHeardAtTheNextCue) {
  ASSERT_EQ(WaitForCues({"WINWAVE"}).size(), 1u) << "no start-up sound: " << Describe(heard_);
  sound_->Kill();
  for (int click = 0; click < 3; ++click) {
    ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
    ASSERT_TRUE(WaitForBoard()) << "no board after Start without a sound server";
  }
  const auto deadline = Clock::now() + Scaled(milliseconds(5000));
  while (StderrLinesSaying("no audio device") == 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  std::this_thread::sleep_for(Settle());
  EXPECT_EQ(StderrLinesSaying("no audio device"), 1u) << game_.Report();

  ASSERT_TRUE(sound_->Start()) << sound_->Error();
  ASSERT_TRUE(sound_->Record()) << sound_->Error();
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  EXPECT_EQ(WaitForCues({"M1WAVE"}).size(), 1u)
      << "the Start sound was not heard: " << Describe(heard_);
  EXPECT_TRUE(game_.Running()) << game_.Report();
}

TEST_P(SoundServer, EndIsNotHeldBackByAStoppedServer) {
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  ASSERT_TRUE(WaitForBoard()) << "no board after Start";
  // A server that stops answering would keep SDL from letting go of the sound device at exit.
  sound_->Freeze();
  ASSERT_TRUE(game_.Click(kEndCell)) << game_.Report();
  // End gives up on its sound about a second after its length, or five after an unanswered open.
  const auto status = game_.WaitForExit(Scaled(milliseconds(8000)));
  const bool endedWhileStopped = status.has_value();
  sound_->Thaw();
  ASSERT_TRUE(endedWhileStopped) << "the game waited for its stopped sound server to let it go";
  EXPECT_TRUE(status->Succeeded()) << status->Describe();
}

INSTANTIATE_TEST_SUITE_P(Stacks, SoundServer,
                         testing::Values(SoundStack::PulseAudio, SoundStack::PipeWire),
                         [](const testing::TestParamInfo<SoundStack>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace e2e
