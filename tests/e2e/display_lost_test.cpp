// The display going away under a game in play (the X server, the Wayland compositor): one line in
// the game's voice, and exit code 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "board_reading.h"
#include "harness.h"
#include "wayland_compositor.h"

namespace e2e {
namespace {

// A silent device that says nothing on standard error, where the suite's disk driver announces
// itself.
const Environment kQuietSound = {"SDL_AUDIODRIVER=dummy"};

void ExpectEndedForTheLostDisplay(Game& game) {
  const std::optional<ExitStatus> status = game.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << game.Report();
  EXPECT_TRUE(status->Exited) << status->Describe();
  EXPECT_EQ(status->Code, 1) << status->Describe();
  EXPECT_THAT(game.StandardError(),
              testing::MatchesRegex("quadrillo: the display went away [^\n]*\n"));
}

TEST(DisplayLost, XServerStoppedMidGameEndsWithOneLineOfItsOwnAndCodeOne) {
  std::optional<XServer> server(std::in_place);
  server->Start();
  ASSERT_TRUE(server->Running()) << server->Error();
  Game game(*server);
  game.UseSound(kQuietSound);
  const std::optional<Picture> title = game.StartAndShow();
  ASSERT_TRUE(title) << game.Report();
  const std::optional<Theme> theme = ThemeOfTitle(*title);
  ASSERT_TRUE(theme);
  ASSERT_TRUE(game.Click(kStartCell)) << game.Report();
  ASSERT_TRUE(
      game.WaitForPicture([&](const Picture& picture) { return ShowsBoard(picture, *theme); },
                          Scaled(milliseconds(3000))))
      << game.Report();
  // The server stops and its connections break.
  server.reset();
  ExpectEndedForTheLostDisplay(game);
}

TEST(DisplayLost, WaylandCompositorStoppedEndsWithOneLineOfItsOwnAndCodeOne) {
  std::optional<WaylandCompositor> compositor(std::in_place, XServer::Shared());
  ASSERT_TRUE(compositor->Running()) << compositor->Report();
  Game game(XServer::Shared(), compositor->ClientEnvironment());
  game.UseSound(kQuietSound);
  ASSERT_TRUE(game.Start()) << game.Report();
  // The first picture waits for Mesa's software OpenGL to start: seconds on a busy machine.
  ASSERT_TRUE(game.WaitForTitleScreenWithin(compositor->Output(), Scaled(milliseconds(20000))))
      << game.Report();
  compositor.reset();
  ExpectEndedForTheLostDisplay(game);
}

}  // namespace
}  // namespace e2e
