// The game on the sound stacks where nothing is heard: ALSA alone, where an idle game must sleep, no
// device at all, where a whole game says so once, and PipeWire that never links the game's stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "board_play.h"
#include "real_game_fixture.h"
#include "sound_system.h"
#include "thread_activity.h"

namespace e2e {
namespace {

class AlsaAlone : public GameTest {
 protected:
  AlsaAlone() : GameTest(SoundStack::AlsaAlone) {}
};

TEST_F(AlsaAlone, IdleGameDoesNotWakeOnceItsSoundsAreOver) {
  const auto gap = ClickStart(game_, theme_);
  ASSERT_TRUE(gap) << "no board after Start";
  ASSERT_TRUE(SlideIntoGap(game_, theme_, *gap)) << "the tile did not move";
  std::string why;
  ASSERT_TRUE(WaitForAudioDeviceLetGo(game_.Pid(), Scaled(milliseconds(15000)), &why)) << why;
  const std::vector<ThreadActivity> before = ThreadsOf(game_.Pid());
  // The window over which the game must not stir; a sleep, since nothing is to happen in it.
  std::this_thread::sleep_for(milliseconds(3000));
  const std::vector<ThreadActivity> idle = Difference(before, ThreadsOf(game_.Pid()));
  ASSERT_TRUE(game_.Running()) << game_.Report();
  EXPECT_EQ(TotalSwitches(idle), 0) << "the game's threads woke while it was idle:\n"
                                    << Describe(idle);
}

class NoSoundDevice : public GameTest {
 protected:
  NoSoundDevice() : GameTest(SoundStack::NoDevice) {}
  void SetUp() override {
    if (MachineHasSoundCards()) GTEST_SKIP() << "this machine has a sound card";
    GameTest::SetUp();
  }
};

TEST_F(NoSoundDevice, AWholeGameSaysSoOnce) {
  std::optional<Cell> gap = ClickStart(game_, theme_);
  ASSERT_TRUE(gap) << "no board after Start";
  for (int move = 0; move < 16; ++move) {
    gap = SlideIntoGap(game_, theme_, *gap);
    ASSERT_TRUE(gap) << "move " << move + 1 << " did not show";
  }
  ASSERT_TRUE(game_.Click(kEndCell)) << game_.Report();
  const auto status = game_.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running after End";
  EXPECT_TRUE(status->Succeeded()) << status->Describe();
  const std::string said = game_.StandardError();
  EXPECT_EQ(std::ranges::count(said, '\n'), 1) << "the game wrote:\n" << said;
  EXPECT_TRUE(said.starts_with("quadrillo: ")) << "the game wrote:\n" << said;
}

class PipeWireWithoutSessionManager : public GameTest {
 protected:
  PipeWireWithoutSessionManager() : GameTest(SoundStack::PipeWireWithoutSessionManager) {}
};

TEST_F(PipeWireWithoutSessionManager, GamePlaysOnAndEndExitsAtOnce) {
  // The start-up sound's opening has hung since the game began; it must hold up neither the
  // pictures nor End.
  ASSERT_TRUE(ClickStart(game_, theme_)) << "no board after Start";
  const auto clicked = Clock::now();
  ASSERT_TRUE(game_.Click(kEndCell)) << game_.Report();
  const auto status = game_.WaitForExit(Scaled(milliseconds(8000)));
  const auto waited = Clock::now() - clicked;
  ASSERT_TRUE(status) << "still running after End";
  EXPECT_TRUE(status->Succeeded()) << status->Describe();
  EXPECT_LE(waited, Scaled(milliseconds(1500))) << "End waited for a sound that could never play";
}

// Each quiet spell lets the device go and the next sound opens it anew; the sanitized build's
// leak check at End then finds whatever an opening left behind.
class QuietSpells : public GameTest, public testing::WithParamInterface<SoundStack> {
 protected:
  QuietSpells() : GameTest(GetParam()) {}
};

TEST_P(QuietSpells, DeviceOpenedAndLetGoAgainLeavesNothingBehindAtEnd) {
  std::optional<Cell> gap = ClickStart(game_, theme_);
  ASSERT_TRUE(gap) << "no board after Start";
  for (int spell = 0; spell < 4; ++spell) {
    const auto deadline = Clock::now() + Scaled(milliseconds(3000));
    bool opened = false;
    while (!opened && Clock::now() < deadline) {
      opened = sound_->Streams().value_or(0) > 0;
      if (!opened) std::this_thread::sleep_for(milliseconds(10));
    }
    ASSERT_TRUE(opened) << "no stream for sound " << spell + 1;
    ASSERT_TRUE(sound_->WaitForNoStreams(Scaled(milliseconds(10000))))
        << "the game's stream stayed on the server after sound " << spell + 1;
    gap = SlideIntoGap(game_, theme_, *gap);
    ASSERT_TRUE(gap) << "move " << spell + 1 << " did not show";
  }
  ASSERT_TRUE(game_.Click(kEndCell)) << game_.Report();
  const auto status = game_.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running after End";
  EXPECT_TRUE(status->Succeeded()) << status->Describe() << "\n" << game_.StandardError();
}

INSTANTIATE_TEST_SUITE_P(Servers, QuietSpells,
                         testing::Values(SoundStack::PulseAudio, SoundStack::PipeWire),
                         [](const testing::TestParamInfo<SoundStack>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace e2e
