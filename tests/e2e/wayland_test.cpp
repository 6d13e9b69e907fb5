// Sessions without an X display: the game on a Wayland compositor, and one line when it cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "enlarged_picture.h"
#include "real_game_fixture.h"
#include "session_checks.h"
#include "wayland_compositor.h"

namespace e2e {
namespace {

class WaylandSession : public testing::Test {
 protected:
  static void SetUpTestSuite() { compositor_ = std::make_unique<WaylandCompositor>(XServer::Shared()); }
  static void TearDownTestSuite() { compositor_.reset(); }

  void SetUp() override { ASSERT_TRUE(compositor_->Running()) << compositor_->Report(); }

  void TearDown() override {
    if (HasFailure()) std::cerr << game_.Report() << "\n" << compositor_->Report() << "\n";
  }

  static inline std::unique_ptr<WaylandCompositor> compositor_;
  Game game_{XServer::Shared(), compositor_ ? compositor_->ClientEnvironment() : Environment{}};
};

// Weston draws the pointer into its output, where it last saw it: between clicks it rests in the
// output's corner farthest from the window, which the window does not reach.
Point RestingPoint(const WaylandCompositor& compositor, const Game& game) {
  const WindowGeometry& output = compositor.Output();
  const WindowGeometry& window = game.Placement();
  const bool right = window.X - output.X < output.X + output.Width - (window.X + window.Width);
  const bool bottom = window.Y - output.Y < output.Y + output.Height - (window.Y + window.Height);
  const Point screen = {right ? output.X + output.Width - 2 : output.X + 1,
                        bottom ? output.Y + output.Height - 2 : output.Y + 1};
  return {screen.X - window.X, screen.Y - window.Y};
}

// Weston's output at each whole scale (weston has no fractional one): the game draws at 96 and hands
// the compositor a buffer it enlarged itself, as on a scaled X11 desktop, so each picture pixel is a
// crisp scale x scale block; the pointer's positions map back to the picture's cells.
class WaylandOutputScale : public testing::TestWithParam<int> {};

TEST_P(WaylandOutputScale, WindowShowsThePictureOf96EnlargedCrispTakesClicksOnItsCellsAndKeepsQuiet) {
  const int scale = GetParam();
  const int dpi = 96 * scale;
  const auto reference = UsualTitleAt96();
  ASSERT_TRUE(reference) << "no title screen at 96 dpi on X11";
  std::optional<Game> game;
  std::optional<WaylandCompositor> session;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // A compositor of its own for each game: weston may still show a window whose client has gone.
    game.reset();
    // Room around the window, for the pointer to rest away from it.
    session.emplace(XServer::Shared(), WaylandOutput{1200 / scale, 960 / scale, scale});
    ASSERT_TRUE(session->Running()) << session->Report();
    game.emplace(XServer::Shared(), session->ClientEnvironment());
    ASSERT_TRUE(game->Start()) << game->Report();
    // Found only at its enlarged size: read from every scale-th pixel, a smaller window shows no title.
    const auto title = game->WaitForTitleScreenWithin(session->Output(), Scaled(milliseconds(10000)), scale);
    ASSERT_TRUE(title) << game->Report() << session->Report();
    if (title->At(5, 5) == reference->At(5, 5)) break;
  }
  const WaylandCompositor& compositor = *session;
  const Theme theme = *ThemeOfTitle(*reference);
  SCOPED_TRACE(std::string("theme ") + theme.Name);
  ASSERT_TRUE(game->MovePointer(RestingPoint(compositor, *game)));
  // Once weston has drawn the pointer away from it.
  const auto window = game->WaitForWindowPicture(
      [&](const Picture& shown) { return !EnlargementFault(shown, *reference, dpi); }, Scaled(milliseconds(3000)));
  ASSERT_TRUE(window) << game->Report();
  EXPECT_EQ(window->Width(), kPictureWidth * scale);
  EXPECT_EQ(window->Height(), kPictureHeight * scale);
  EXPECT_TRUE(Unenlarged(*window, dpi) == *reference) << "the picture differs from the one drawn at 96 dpi";
  EXPECT_EQ(EnlargementFault(*window, *reference, dpi), std::nullopt);

  const auto clickAndRest = [&](Point picture) {
    return game->Click(Enlarged(picture, dpi)) && game->MovePointer(RestingPoint(compositor, *game));
  };
  const auto board = [&](const Picture& shown) {
    const Picture picture = Unenlarged(shown, dpi);
    return ShowsBoard(picture, theme) ? BlankCells(picture, theme.Face) : std::vector<Cell>{};
  };
  ASSERT_TRUE(clickAndRest(kStartCell));
  const auto started = game->WaitForWindowPicture([&](const Picture& shown) { return board(shown).size() == 1; },
                                                  Scaled(milliseconds(3000)));
  ASSERT_TRUE(started && board(*started).size() == 1) << "no board after a click on Start";
  // The tile beside the gap slides into it and leaves its own cell blank.
  const Cell gap = board(*started).at(0);
  const Cell tile = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << tile);
  ASSERT_TRUE(clickAndRest(CentreOf(tile)));
  const auto moved = game->WaitForWindowPicture(
      [&](const Picture& shown) { return board(shown) == std::vector<Cell>{tile}; }, Scaled(milliseconds(3000)));
  ASSERT_TRUE(moved && board(*moved) == std::vector<Cell>{tile}) << "the tile beside the gap did not move";
  EXPECT_EQ(InnerSquare(Unenlarged(*moved, dpi), gap), InnerSquare(Unenlarged(*started, dpi), tile))
      << "the tile's number moved into the gap";

  ASSERT_TRUE(game->Click(Enlarged(kEndCell, dpi)));
  const auto status = game->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game->StandardError()), "") << "a played game has nothing to complain of";
}

INSTANTIATE_TEST_SUITE_P(Weston, WaylandOutputScale, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

// The window's pictures go to the compositor in shared memory: neither SDL's OpenGL-backed surface
// nor an EGL driver is needed, so the game shows where neither is to be had.
struct WithoutGl {
  const char* Name;
  const char* Setting;
};

void PrintTo(const WithoutGl& session, std::ostream* out) { *out << session.Name; }

class ShowsWithoutGl : public testing::TestWithParam<WithoutGl> {};

TEST_P(ShowsWithoutGl, TitleScreenShowsAndNothingIsSaid) {
  // A compositor of its own: weston may still show the window of a game that has just ended.
  const WaylandCompositor compositor(XServer::Shared());
  ASSERT_TRUE(compositor.Running()) << compositor.Report();
  Environment session = compositor.ClientEnvironment();
  session.push_back(GetParam().Setting);
  Game game(XServer::Shared(), session);
  ASSERT_TRUE(game.Start()) << game.Report();
  ASSERT_TRUE(game.WaitForTitleScreenWithin(compositor.Output(), Scaled(milliseconds(10000)))) << game.Report();
  ASSERT_TRUE(game.Click(kEndCell));
  const auto status = game.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End\n" << game.Report();
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game.StandardError()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ShowsWithoutGl,
    testing::Values(
        // SDL's own switch for the OpenGL-backed surface, which its Wayland driver would need.
        WithoutGl{"NoAcceleratedSurface", "SDL_FRAMEBUFFER_ACCELERATION=0"},
        // libglvnd then finds no EGL driver.
        WithoutGl{"NoEgl", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json"}),
    [](const testing::TestParamInfo<WithoutGl>& info) { return std::string(info.param.Name); });

// A Wayland session with an X display too (XWayland), as on GNOME and KDE: the game goes where SDL
// would. SDL2 takes X11; SDL3 takes Wayland first where the compositor paces frames (fifo-v1, which
// weston 16, the one beside sdl2-compat here, offers), and there the game's own window shows.
TEST(WaylandSessionWithXDisplay, TheGameGoesWhereSdlWould) {
  const WaylandCompositor compositor(XServer::Shared());
  ASSERT_TRUE(compositor.Running()) << compositor.Report();
  Environment session = compositor.ClientEnvironment();
  std::erase(session, std::string("DISPLAY"));
  session.push_back("DISPLAY=" + XServer::Shared().Display());
  Game game(XServer::Shared(), session);
  ASSERT_TRUE(game.Start()) << game.Report();
  if (SdlIsSdl3Underneath()) {
    ASSERT_TRUE(game.WaitForTitleScreenWithin(compositor.Output(), Scaled(milliseconds(10000))))
        << "no title screen on the compositor under SDL3\n" << game.Report();
    EXPECT_FALSE(game.WaitForWindow(milliseconds(0))) << "an X window as well";
  } else {
    ASSERT_TRUE(game.WaitForWindow(Scaled(milliseconds(5000)))) << "no X window under SDL2\n" << game.Report();
    ASSERT_TRUE(game.WaitForTitleScreen(Scaled(milliseconds(3000)))) << game.Report();
  }
  ASSERT_TRUE(game.Click(kEndCell));
  const auto status = game.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End\n" << game.Report();
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game.StandardError()), "");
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
                              }}),
    [](const testing::TestParamInfo<NoPicture>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace e2e
