// Everything the game writes is a line headed by its name, whoever in it has the problem.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "harness.h"

namespace e2e {
namespace {

// Runs the game in sessions that lack something it needs and checks each line it leaves on
// standard error. A table gives, per case, the environment, the sound settings, how the game ends
// and the fragments its output must hold. The test starts one game per row, closes it if it would
// otherwise keep running, waits for its exit and only then reads the output.
enum class Ending { ByItself, ByCloseCommand };

struct TroubledStart {
  const char* What;
  // The game's environment, given the shared display and a fontconfig file that lists no font.
  Environment (*Session)(const std::string& display, const std::string& fontlessConfig);
  Environment Sound;
  Ending End;
  std::vector<std::string> Expected;
};

const TroubledStart kTroubledStarts[] = {
    {"no display",
     [](const std::string&, const std::string&) {
       // A bare name, with no equals sign, takes the variable out of the game's environment.
       return Environment{"DISPLAY", "WAYLAND_DISPLAY"};
     },
     {},
     Ending::ByItself,
     {"cannot open the display"}},
    {"no font and no audio device",
     [](const std::string& display, const std::string& fontless) {
       return Environment{"DISPLAY=" + display, "FONTCONFIG_FILE=" + fontless};
     },
     {"SDL_AUDIODRIVER=no-such-driver"},
     Ending::ByCloseCommand,
     {"font \"", "no audio device"}},
};

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // An empty line inside the text is kept and so fails the prefix check; empty text gives no
  // lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(OneVoice, EveryLineTheGameWritesStartsWithItsName) {
  const XServer& server = XServer::Shared();
  ASSERT_TRUE(server.Running()) << server.Error();
  TemporaryFolder folder;
  const std::string fontless = folder.Path() + "/fonts.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // game reads it.
  std::ofstream(fontless) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  for (const TroubledStart& start : kTroubledStarts) {
    SCOPED_TRACE(start.What);
    Game game(server, start.Session(server.Display(), fontless));
    if (!start.Sound.empty()) game.UseSound(start.Sound);
    ASSERT_TRUE(game.Start()) << game.Report();
    if (start.End == Ending::ByCloseCommand) {
      ASSERT_TRUE(game.WaitForWindow(Scaled(milliseconds(5000)))) << game.Report();
      ASSERT_TRUE(game.SendCloseCommand()) << game.Report();
    }
    ASSERT_TRUE(game.WaitForExit(Scaled(milliseconds(5000)))) << game.Report();
    const std::string written = game.StandardError();
    for (const std::string& fragment : start.Expected)
      EXPECT_THAT(written, testing::HasSubstr(fragment));
    // With no output this loop would check nothing; the fragments above rule that out.
    for (const std::string& line : LinesOf(written))
      EXPECT_THAT(line, testing::StartsWith("quadrillo: "));
  }
}

}  // namespace
}  // namespace e2e
