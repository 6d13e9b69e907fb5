// Sessions without an X display: the game on a Wayland compositor, and one line when it cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "game_fixture.h"
#include "wayland_compositor.h"

namespace e2e {
namespace {

// Weston draws the pointer into its output: it rests on the side column's middle, which no check reads.
constexpr Point kRestingPoint = {460, 210};

// What the game wrote to stderr less the lines of the suite's disk audio driver, which announces itself there.
std::string WithoutDiskAudioNotice(const std::string& text) {
  std::istringstream lines(text);
  std::string rest;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("CRITICAL:")) rest += line + "\n";
  }
  return rest;
}

class WaylandSession : public testing::Test {
 protected:
  static void SetUpTestSuite() { compositor_ = std::make_unique<WaylandCompositor>(XServer::Shared()); }
  static void TearDownTestSuite() { compositor_.reset(); }

  void SetUp() override { ASSERT_TRUE(compositor_->Running()) << compositor_->Report(); }

  void TearDown() override {
    if (HasFailure()) std::cerr << game_.Report() << "\n" << compositor_->Report() << "\n";
  }

  bool ClickAndRest(Point point) { return game_.Click(point) && game_.MovePointer(kRestingPoint); }

  static inline std::unique_ptr<WaylandCompositor> compositor_;
  Game game_{XServer::Shared(), compositor_ ? compositor_->ClientEnvironment() : Environment{}};
};

TEST_F(WaylandSession, TitleScreenStartMoveAndEndWithCodeZero) {
  ASSERT_TRUE(game_.Start()) << game_.Report();
  // The first picture waits for Mesa's software OpenGL to start: seconds on a busy machine.
  const auto title = game_.WaitForTitleScreenWithin(compositor_->Output(), Scaled(milliseconds(20000)));
  ASSERT_TRUE(title);
  const Theme theme = *ThemeOfBackdrop(title->At(5, 5));
  SCOPED_TRACE(std::string("theme ") + theme.Name);
  const auto showsBoard = [&](const Picture& picture) { return ShowsBoard(picture, theme); };

  ASSERT_TRUE(ClickAndRest(kStartCell));
  const auto board = game_.WaitForPicture(showsBoard, Scaled(milliseconds(3000)));
  ASSERT_TRUE(board && showsBoard(*board)) << "no board after a click on Start";

  // The tile beside the gap slides into it and leaves its own cell blank.
  const Cell gap = BlankCells(*board, theme.Face).at(0);
  const Cell tile = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << tile);
  ASSERT_TRUE(ClickAndRest(CentreOf(tile)));
  const auto moved = game_.WaitForPicture(
      [&](const Picture& picture) { return showsBoard(picture) && IsBlank(picture, tile, theme.Face); },
      Scaled(milliseconds(3000)));
  ASSERT_TRUE(moved);
  EXPECT_EQ(BlankCells(*moved, theme.Face), std::vector<Cell>{tile});
  EXPECT_EQ(InnerSquare(*moved, gap), InnerSquare(*board, tile)) << "the tile's number moved into the gap";

  ASSERT_TRUE(game_.Click(kEndCell));
  const auto status = game_.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game_.StandardError()), "") << "a played game has nothing to complain of";
}

// Weston filters its enlargement, so a region's outermost pixels blend with their neighbours: the
// inner squares of the tiles are read one picture pixel in from their edges.
std::vector<Cell> SoftEdgedBlankCells(const Picture& picture, Rgb face) {
  std::vector<Cell> blanks;
  for (int column = 1; column <= 4; ++column) {
    for (int row = 1; row <= 4; ++row) {
      if (picture.AllOf(100 * column - 71, 100 * row - 71, 100 * column - 10, 100 * row - 10, face))
        blanks.push_back({column, row});
    }
  }
  return blanks;
}

// A scaled Wayland desktop: weston's output at scale 2 enlarges the window of a program that asks for
// no high resolution, and the pointer's positions reach it in the window's own pixels.
TEST(WaylandScaledOutput, WindowIsShownTwiceAsLargeAndClicksLandOnTheCellsShown) {
  constexpr int kScale = 2;
  const WaylandCompositor compositor(XServer::Shared(), {640, 480, kScale});
  ASSERT_TRUE(compositor.Running()) << compositor.Report();
  Game game(XServer::Shared(), compositor.ClientEnvironment());
  ASSERT_TRUE(game.Start()) << game.Report();
  // Found only at twice its size: read from every other pixel, an unenlarged window is 260 x 210.
  // (Weston filters the enlargement, so the blocks' edges are soft.)
  const auto title = game.WaitForTitleScreenWithin(compositor.Output(), Scaled(milliseconds(20000)), kScale);
  ASSERT_TRUE(title) << game.Report() << compositor.Report();
  const Theme theme = *ThemeOfBackdrop(title->At(5, 5));
  SCOPED_TRACE(std::string("theme ") + theme.Name);
  const auto onScreen = [](Point picture) { return Point{picture.X * kScale + 1, picture.Y * kScale + 1}; };
  const auto clickAndRest = [&](Point picture) {
    return game.Click(onScreen(picture)) && game.MovePointer(onScreen(kRestingPoint));
  };

  // The board's frame and exactly one blank tile, in the picture read from the window's blocks.
  const auto blanks = [&](const Picture& shown) {
    const Picture picture = shown.Sampled(kScale);
    const bool board = picture.At(2, 2) == theme.Light && picture.At(12, 12) == theme.Face;
    return board ? SoftEdgedBlankCells(picture, theme.Face) : std::vector<Cell>{};
  };
  ASSERT_TRUE(clickAndRest(kStartCell));
  const auto started = game.WaitForWindowPicture([&](const Picture& shown) { return blanks(shown).size() == 1; },
                                                 Scaled(milliseconds(3000)));
  ASSERT_TRUE(started && blanks(*started).size() == 1) << "no board after a click on Start";
  const Cell gap = blanks(*started).at(0);
  const Cell tile = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << tile);
  ASSERT_TRUE(clickAndRest(CentreOf(tile)));
  const auto moved = game.WaitForWindowPicture(
      [&](const Picture& shown) { return blanks(shown) == std::vector<Cell>{tile}; }, Scaled(milliseconds(3000)));
  ASSERT_TRUE(moved && blanks(*moved) == std::vector<Cell>{tile}) << "the tile beside the gap did not move";

  ASSERT_TRUE(game.Click(onScreen(kEndCell)));
  const auto status = game.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
}

struct NoPicture {
  const char* Name;
  // Where the game is told to show its window, beside the suite's own environment.
  Environment (*Session)(const WaylandCompositor& compositor);
};

void PrintTo(const NoPicture& session, std::ostream* out) { *out << session.Name; }

class NoWayToShowTheWindow : public WaylandSession, public testing::WithParamInterface<NoPicture> {};

// A game with no window is a process the player can neither see nor close: it must say so and end.
TEST_P(NoWayToShowTheWindow, OneLineOnStandardErrorAndCodeOne) {
  Game game(XServer::Shared(), GetParam().Session(*compositor_));
  ASSERT_TRUE(game.Start()) << game.Report();
  const auto status = game.WaitForExit(Scaled(milliseconds(10000)));
  ASSERT_TRUE(status) << "still running 10 s after start";
  EXPECT_EQ(status->Describe(), "exit code 1");
  const std::string said = WithoutDiskAudioNotice(game.StandardError());
  EXPECT_TRUE(said.starts_with("quadrillo: cannot ")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, NoWayToShowTheWindow,
    testing::Values(NoPicture{"NoDisplayAtAll",
                              [](const WaylandCompositor&) {
                                return Environment{"DISPLAY", "WAYLAND_DISPLAY"};
                              }},
                    NoPicture{"WaylandDisplayWithNoCompositor",
                              [](const WaylandCompositor& compositor) {
                                return Environment{"DISPLAY", "WAYLAND_DISPLAY=no-such-compositor",
                                                   "XDG_RUNTIME_DIR=" + compositor.RuntimeFolder()};
                              }},
                    // SDL's own switch for the OpenGL-backed surface, the one way to show pictures on Wayland.
                    NoPicture{"CompositorWithoutAcceleratedSurface",
                              [](const WaylandCompositor& compositor) {
                                Environment session = compositor.ClientEnvironment();
                                session.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
                                return session;
                              }},
                    // libglvnd then finds no EGL driver: the compositor takes the window, but nothing can draw in it.
                    NoPicture{"CompositorWithoutEgl",
                              [](const WaylandCompositor& compositor) {
                                Environment session = compositor.ClientEnvironment();
                                session.push_back("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json");
                                return session;
                              }}),
    [](const testing::TestParamInfo<NoPicture>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace e2e
