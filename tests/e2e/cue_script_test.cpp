// The cues of a whole game on each sound stack: the start-up sound, Start's, a move's, none for
// clicks on the middle side cells, and End's, which End waits for before the program ends. SDL's
// disk driver writes what it plays to a file, where a sound shows but not which; a server's sink,
// recorded from its monitor, tells each cue by its samples and when it was heard; on ALSA's null
// device nothing is heard, and the script still runs to End.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "cue_finder.h"
#include "real_game_fixture.h"
#include "sound_capture.h"
#include "sound_system.h"

namespace e2e {
namespace {

// What the test hears of the game's sound.
class Listener {
 public:
  virtual ~Listener() = default;
  // Where what is heard next begins.
  virtual long Mark() = 0;
  // Waits until the cue has been heard from the mark on; where it began.
  virtual std::optional<HeardCue> Heard(const std::string& cue, long from) = 0;
  // Whether the clicks made no sound, listened for as long as one would take to be heard.
  virtual bool SilentThrough(const std::function<void()>& clicks) = 0;
  virtual std::string Describe() const = 0;
};

// SDL's disk driver: any byte that is not silence is a sound, whichever cue it is.
class FileListener : public Listener {
 public:
  explicit FileListener(const std::string& file) : capture_(file) {}

  // Once the sound before has been written out.
  long Mark() override {
    EXPECT_TRUE(capture_.WaitForQuiet(Scaled(milliseconds(5000)))) << "the audio output never fell silent";
    return static_cast<long>(capture_.Mark());
  }

  std::optional<HeardCue> Heard(const std::string& cue, long from) override {
    if (!capture_.WaitForSound(static_cast<size_t>(from), Scaled(milliseconds(4000)))) return std::nullopt;
    return HeardCue{cue, from, true};
  }

  bool SilentThrough(const std::function<void()>& clicks) override {
    const size_t mark = static_cast<size_t>(Mark());
    clicks();
    // Long enough for a sound to pass the driver's stdio buffer.
    std::this_thread::sleep_for(Scaled(milliseconds(1200)));
    return capture_.LoudBytesSince(mark) == 0;
  }

  std::string Describe() const override { return "the disk driver's file"; }

 private:
  SoundCapture capture_;
};

// A server's null sink, recorded from its monitor at the finder's rate.
class SinkListener : public Listener {
 public:
  explicit SinkListener(const SoundSystem& sound) : sound_(sound) {}

  const CueFinder& Finder() const { return finder_; }
  long Recorded() const { return static_cast<long>(sound_.Recording().Size()); }
  long Samples(milliseconds duration) const { return static_cast<long>(duration.count()) * kRate / 1000; }

  bool WaitForRecorded(long samples) const {
    return sound_.WaitForRecording(static_cast<size_t>(samples), Scaled(milliseconds(5000)));
  }

  long Mark() override { return Recorded(); }

  std::optional<HeardCue> Heard(const std::string& cue, long from) override {
    const auto deadline = Clock::now() + Scaled(milliseconds(5000));
    for (;;) {
      heard_ = finder_.Find(sound_.Recording().Samples());
      const auto found = std::find_if(heard_.begin(), heard_.end(), [&](const HeardCue& each) {
        return each.Name == cue && each.Start >= from;
      });
      if (found != heard_.end()) {
        // The latest cue heard may still sound: a stream that ran dry on a busy machine plays its
        // rest late. An earlier one was cut off by it.
        if (found->Start >= latestStart_) {
          latestStart_ = found->Start;
          heardTo_ = std::max(found->Start + finder_.Length(cue) + Samples(milliseconds(50)),
                              finder_.LatestEnd(cue, found->Start));
        }
        return *found;
      }
      if (Clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(milliseconds(50));
    }
  }

  // Clicked once the recording is past the sounds before, so that a sound of theirs could only
  // come after it.
  bool SilentThrough(const std::function<void()>& clicks) override {
    const long from = std::max(Recorded(), heardTo_);
    EXPECT_TRUE(WaitForRecorded(from));
    clicks();
    EXPECT_TRUE(WaitForRecorded(from + Samples(Settle())));
    const std::vector<int16_t> quiet = sound_.Recording().Samples();
    return std::all_of(quiet.begin() + from, quiet.end(), [](int16_t s) { return std::abs(s) < 256; });
  }

  std::string Describe() const override {
    std::string text = "heard: ";
    for (const HeardCue& cue : heard_) text += cue.Name + " at " + std::to_string(cue.Start) + "; ";
    return text;
  }

 private:
  static constexpr long kRate = MonitorRecording::kRate;
  const SoundSystem& sound_;
  CueFinder finder_{{"WINWAVE", "M1WAVE", "BLACKWAVE", "M0WAVE", "WHITEWAVE"}, kRate, MonitorRecording::kSinkRate};
  std::vector<HeardCue> heard_;
  // Where the latest cue heard began, and the sample by which it is over.
  long latestStart_ = 0;
  long heardTo_ = 0;
};

// Nothing: SDL's disk driver. Each stack as its players have it.
class CueScript : public GameTest, public testing::WithParamInterface<std::optional<SoundStack>> {
 protected:
  CueScript() : GameTest(GetParam()) {
    if (!sound_) {
      listener_ = std::make_unique<FileListener>(game_.SoundFile());
    } else if (sound_->HasServer()) {
      auto sink = std::make_unique<SinkListener>(*sound_);
      sink_ = sink.get();
      listener_ = std::move(sink);
    }
  }

  void SetUp() override {
#ifdef QUADRILLO_E2E_SANITIZED
    // The sanitized game misses its 5 ms audio deadlines on a busy machine, and the recording then
    // has gaps no wave image matches; the ordinary build's run checks what the player hears.
    if (sink_) GTEST_SKIP() << "timing of a real sound server is checked in the ordinary build";
#endif
    if (sink_) {
      ASSERT_TRUE(sink_->Finder().Error().empty()) << sink_->Finder().Error();
    }
    GameTest::SetUp();
  }

  // Whether the cue was heard from the mark on, where the stack lets anything be heard.
  std::optional<HeardCue> ExpectHeard(const std::string& cue, long from, const char* what) {
    if (!listener_) return std::nullopt;
    const std::optional<HeardCue> heard = listener_->Heard(cue, from);
    EXPECT_TRUE(heard) << "no " << what << ": " << listener_->Describe();
    return heard;
  }

  long Mark() { return listener_ ? listener_->Mark() : 0; }

  std::unique_ptr<Listener> listener_;
  // The listener where it tells the cues apart and dates them.
  SinkListener* sink_ = nullptr;
};

TEST_P(CueScript, StartUpStartMoveAndEndAreHeardIdleClicksStaySilentAndEndWaitsForItsSound) {
  const auto startUp = ExpectHeard("WINWAVE", 0, "start-up sound");

  long mark = Mark();
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  const auto started = ExpectHeard("M1WAVE", mark, "Start sound");
  const auto board = game_.WaitForPicture([&](const Picture& picture) { return ShowsBoard(picture, theme_); },
                                          Scaled(milliseconds(3000)));
  ASSERT_TRUE(board && ShowsBoard(*board, theme_)) << "no board after Start";
  // Start came while the start-up sound still played: the Start sound cut it off.
  if (sink_ && startUp && started &&
      started->Start < startUp->Start + sink_->Finder().Length("WINWAVE") - sink_->Samples(milliseconds(50))) {
    const auto cut = sink_->Heard("WINWAVE", 0);
    EXPECT_TRUE(cut && !cut->ToTheEnd) << "the start-up sound played on under the Start sound";
  }

  mark = Mark();
  const Cell gap = BlankCells(*board, theme_.Face).at(0);
  ASSERT_TRUE(game_.Click(CentreOf(InGapColumn(gap)))) << game_.Report();
  ExpectHeard("BLACKWAVE", mark, "move sound");

  if (listener_) {
    EXPECT_TRUE(listener_->SilentThrough([&] {
      ASSERT_TRUE(game_.Click(kMakerCell)) << game_.Report();
      ASSERT_TRUE(game_.Click(kWorkshopCell)) << game_.Report();
    })) << "a click on a middle side cell made a sound";
  }

  mark = Mark();
  const auto clicked = Clock::now();
  ASSERT_TRUE(game_.Click(kEndCell)) << game_.Report();
  const auto status = game_.WaitForExit(Scaled(milliseconds(5000)));
  const auto waited = Clock::now() - clicked;
  const long recordedAtExit = sink_ ? sink_->Recorded() : 0;
  ASSERT_TRUE(status) << "still running after End";
  EXPECT_TRUE(status->Succeeded()) << status->Describe();
  // Loose bounds: the figures themselves come from bench/measure/measure_sound_end. ALSA's null
  // device takes a sound at once, so End has nothing to wait for there.
  if (listener_) {
    EXPECT_GE(waited, milliseconds(200)) << "End did not wait for its 209 ms sound";
  }
  EXPECT_LE(waited, Scaled(milliseconds(1500)));

  // The End sound as the recording holds it once the exit is well past.
  if (sink_) {
    ASSERT_TRUE(sink_->WaitForRecorded(recordedAtExit + sink_->Samples(milliseconds(300))));
  }
  const auto ended = ExpectHeard("M0WAVE", mark, "End sound");
  if (!sink_ || !ended) return;
  // The program had not ended long before the End sound's last sample was heard.
  EXPECT_LE(ended->Start + sink_->Finder().Length("M0WAVE"), recordedAtExit + sink_->Samples(milliseconds(100)))
      << "the game exited before its End sound had been heard: " << sink_->Describe();
  EXPECT_TRUE(ended->ToTheEnd) << "the exit cut the End sound off: " << sink_->Describe();
}

INSTANTIATE_TEST_SUITE_P(Stacks, CueScript,
                         testing::Values(std::nullopt, SoundStack::PulseAudio, SoundStack::PipeWire,
                                         SoundStack::AlsaAlone),
                         [](const testing::TestParamInfo<std::optional<SoundStack>>& info) {
                           return info.param ? NameOf(*info.param) : std::string("DiskDriver");
                         });

}  // namespace
}  // namespace e2e
