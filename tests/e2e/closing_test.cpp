// Ending the game: by its End cell after the End sound, and by a window manager's close command.
#include <gtest/gtest.h>

#include <thread>

#include "real_game_fixture.h"

namespace e2e {
namespace {

using Closing = GameTest;

// The End sound, M0WAVE, lasts 209 ms and is heard to its end before the window closes.
constexpr milliseconds kEndSoundLength(209);
// The clock's and the waits' granularity, granted below the sound's length.
constexpr milliseconds kTimingSlack(9);

TEST_F(Closing, EndCellEndsTheProgramWithCodeZeroAfterTheEndSound) {
  ASSERT_TRUE(game_.MovePointer(kEndCell)) << game_.Report();
  std::this_thread::sleep_for(milliseconds(100));
  const auto clicked = Clock::now();
  ASSERT_TRUE(game_.ClickInPlace()) << game_.Report();
  const auto status = game_.WaitForExit(Scaled(milliseconds(5000)));
  const auto elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - clicked);
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_GE(elapsed, kEndSoundLength - kTimingSlack) << "the window closed before the End sound could end";
}

TEST_F(Closing, CloseCommandEndsTheProgramWithCodeZero) {
  ASSERT_TRUE(game_.SendCloseCommand()) << game_.Report();
  const auto status = game_.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the close command";
  EXPECT_EQ(status->Describe(), "exit code 0");
}

enum class CloseBy { EndCell, CloseCommand };

// Closing races with start-up, the start-up sound and a game; every one of them must end cleanly.
TEST(ClosingRepeatedly, EveryCloseEndsWithCodeZero) {
  const XServer& server = XServer::Shared();
  ASSERT_TRUE(server.Running()) << server.Error();
  const milliseconds waits[] = {milliseconds(0), milliseconds(50), milliseconds(400), milliseconds(1500),
                                milliseconds(150)};
  int run = 0;
  for (CloseBy by : {CloseBy::EndCell, CloseBy::CloseCommand}) {
    for (int repeat = 0; repeat < 10; ++repeat, ++run) {
      const milliseconds wait = waits[run % std::size(waits)];
      const bool startFirst = run % 3 == 1;
      SCOPED_TRACE(::testing::Message() << "close " << run << " by " << (by == CloseBy::EndCell ? "End" : "command")
                                        << " after " << wait.count() << " ms" << (startFirst ? " and Start" : ""));
      Game game(server);
      ASSERT_TRUE(game.Start() && game.WaitForWindow(Scaled(milliseconds(5000)))) << game.Report();
      if (startFirst) {
        ASSERT_TRUE(game.Click(kStartCell)) << game.Report();
      }
      std::this_thread::sleep_for(wait);
      const bool sent = by == CloseBy::EndCell ? game.Click(kEndCell) : game.SendCloseCommand();
      ASSERT_TRUE(sent) << game.Report();
      const auto status = game.WaitForExit(Scaled(milliseconds(5000)));
      ASSERT_TRUE(status) << "still running 5 s after being closed\n" << game.Report();
      EXPECT_EQ(status->Describe(), "exit code 0") << game.Report();
    }
  }
}

}  // namespace
}  // namespace e2e
