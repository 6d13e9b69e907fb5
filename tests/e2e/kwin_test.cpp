// The game on KDE's kwin_wayland, headless: its own Wayland window at each output scale, and the
// road SDL takes there when an X display is set too.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "board_reading.h"
#include "enlarged_picture.h"
#include "harness.h"
#include "kwin_session.h"
#include "session_checks.h"
#include "x_server.h"

namespace e2e {
namespace {

// SDL's dummy driver says nothing, so whatever reaches standard error is the game's own.
const Environment kSilentSound = {"SDL_AUDIODRIVER=dummy"};

// The window's area on the output, in output pixels, where KWin put it.
WindowGeometry OutputArea(const KwinWindow& window, double scale) {
  const auto pixels = [&](double logical) {
    return static_cast<int>(std::lround(logical * scale));
  };
  return {pixels(window.X), pixels(window.Y), pixels(window.Width), pixels(window.Height)};
}

// Pictures of the window's area until one passes the test or time is up; the last one either way.
std::optional<Picture> WaitForArea(KwinSession& kwin, const WindowGeometry& area,
                                   const std::function<bool(const Picture&)>& test,
                                   milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    auto picture = kwin.Capture(area);
    if (!picture || test(*picture) || Clock::now() >= deadline) return picture;
    std::this_thread::sleep_for(milliseconds(50));
  }
}

// Waits until KWin shows the game's window, found by its title, with the title screen on it; the
// window's place, with its picture read from the output.
struct Shown {
  KwinWindow Frame;
  Picture Title;
};

std::optional<Shown> WaitForTitle(KwinSession& kwin, Game& game, double scale,
                                  milliseconds timeout) {
  const int dpi = static_cast<int>(std::lround(96 * scale));
  const auto deadline = Clock::now() + timeout;
  while (game.Running() && Clock::now() < deadline) {
    if (const auto frame = kwin.Find("Quadrillo")) {
      const WindowGeometry area = OutputArea(*frame, scale);
      const auto picture = kwin.Capture(area);
      if (picture && area.Width >= kPictureWidth && area.Height >= kPictureHeight &&
          ShowsTitleScreen(Unenlarged(*picture, dpi))) {
        return Shown{*frame, *picture};
      }
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
  return std::nullopt;
}

struct Scale {
  const char* Name;
  double Factor;
};

void PrintTo(const Scale& scale, std::ostream* out) { *out << scale.Name; }

class KwinOutputScale : public testing::TestWithParam<Scale> {};

// KWin tells the window its scale (fractional-scale-v1 at 1.5): the game draws at 96 and hands it a
// buffer of the output's pixels, each picture pixel a crisp 2 x 2 block at 2 and the X11 road's
// blend at 1.5; clicks land on the cells they are over.
TEST_P(KwinOutputScale, WindowShowsThePictureOf96EnlargedTakesClicksOnItsCellsAndKeepsQuiet) {
  const double factor = GetParam().Factor;
  const int dpi = static_cast<int>(std::lround(96 * factor));
  // Room around the window on every side.
  KwinSession kwin({800, 600, factor});
  if (!kwin.Installed()) GTEST_SKIP() << kwin.Report();
  ASSERT_TRUE(kwin.Running()) << kwin.Report();
  const auto x11Road = UsualWindowOnX11(dpi);
  ASSERT_TRUE(x11Road) << "no title screen on X11 at " << dpi << " dpi";
  const Picture reference = Unenlarged(*x11Road, dpi);

  std::optional<Game> game;
  std::optional<Shown> shown;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    game.reset();
    game.emplace(XServer::Shared(), kwin.ClientEnvironment());
    game->UseSound(kSilentSound);
    ASSERT_TRUE(game->Start()) << game->Report();
    shown = WaitForTitle(kwin, *game, factor, Scaled(milliseconds(10000)));
    ASSERT_TRUE(shown) << "no title screen on kwin in a window of " << kPictureWidth << " x "
                       << kPictureHeight << " logical pixels\n"
                       << game->Report() << "\n"
                       << kwin.Report();
    if (shown->Title.At(5, 5) == reference.At(5, 5)) break;
  }
  const Theme theme = *ThemeOfTitle(reference);
  SCOPED_TRACE(std::string("theme ") + theme.Name);
  // The window keeps the picture's size in logical pixels and fills the output pixels under it.
  EXPECT_EQ(shown->Frame.Width, kPictureWidth);
  EXPECT_EQ(shown->Frame.Height, kPictureHeight);
  const WindowGeometry area = OutputArea(shown->Frame, factor);
  SCOPED_TRACE(::testing::Message() << "the window on the output: " << area);
  EXPECT_EQ(area.Width, std::lround(kPictureWidth * factor));
  EXPECT_EQ(area.Height, std::lround(kPictureHeight * factor));
  // The X11 road's very pixels: crisp blocks at 2, its box-filter blend at 1.5.
  EXPECT_TRUE(shown->Title == *x11Road)
      << "the window differs from the X11 road's at " << dpi
      << " dpi: " << EnlargementFault(shown->Title, reference, dpi).value_or("blended otherwise");

  const auto click = [&](Point picture) {
    const Point pixel = Enlarged(picture, dpi);
    return kwin.Click(
        {shown->Frame.X + (pixel.X + 0.5) / factor, shown->Frame.Y + (pixel.Y + 0.5) / factor});
  };
  const auto board = [&](const Picture& window) {
    const Picture picture = Unenlarged(window, dpi);
    return ShowsBoard(picture, theme) ? BlankCells(picture, theme.Face) : std::vector<Cell>{};
  };
  const auto waitForBoard = [&](const std::function<bool(const std::vector<Cell>&)>& test) {
    return WaitForArea(
        kwin, area, [&](const Picture& window) { return test(board(window)); },
        Scaled(milliseconds(3000)));
  };

  ASSERT_TRUE(click(kStartCell)) << kwin.Report();
  const auto started =
      waitForBoard([](const std::vector<Cell>& blank) { return blank.size() == 1; });
  ASSERT_TRUE(started && board(*started).size() == 1) << "no board after a click on Start\n"
                                                      << kwin.Report();
  // The tile beside the gap slides into it and leaves its own cell blank.
  const Cell gap = board(*started).at(0);
  const Cell tile = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << tile);
  ASSERT_TRUE(click(CentreOf(tile))) << kwin.Report();
  const auto moved = waitForBoard(
      [&](const std::vector<Cell>& blank) { return blank == std::vector<Cell>{tile}; });
  ASSERT_TRUE(moved && board(*moved) == std::vector<Cell>{tile})
      << "the tile beside the gap did not move";
  EXPECT_EQ(InnerSquare(Unenlarged(*moved, dpi), gap), InnerSquare(Unenlarged(*started, dpi), tile))
      << "the tile's number moved into the gap";

  ASSERT_TRUE(click(kEndCell)) << kwin.Report();
  const auto status = game->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(game->StandardError(), "") << "a played game has nothing to complain of";
}

INSTANTIATE_TEST_SUITE_P(Kwin, KwinOutputScale,
                         testing::Values(Scale{"Scale1", 1}, Scale{"Scale2", 2},
                                         Scale{"Scale1_5", 1.5}),
                         [](const testing::TestParamInfo<Scale>& info) {
                           return std::string(info.param.Name);
                         });

// Plasma's session sets DISPLAY to KWin's XWayland beside WAYLAND_DISPLAY. KWin paces frames
// (fifo-v1), so SDL3 takes Wayland by itself and the game shows its own Wayland window; SDL2 takes
// X11, and an X window shows through XWayland.
TEST(KwinSessionWithXDisplay, TheGameGoesWhereSdlWould) {
  KwinSession kwin;
  if (!kwin.Installed()) GTEST_SKIP() << kwin.Report();
  ASSERT_TRUE(kwin.Running()) << kwin.Report();
  Environment session = kwin.ClientEnvironment();
  std::erase(session, std::string("DISPLAY"));
  session.push_back("DISPLAY=" + kwin.XDisplay());
  Game game(XServer::Shared(), session);
  game.UseSound(kSilentSound);
  ASSERT_TRUE(game.Start()) << game.Report();
  const auto shown = WaitForTitle(kwin, game, 1, Scaled(milliseconds(10000)));
  ASSERT_TRUE(shown) << "no title screen on kwin\n" << game.Report() << "\n" << kwin.Report();
  const CommandResult xWindows =
      RunCommand({"xdotool", "search", "--onlyvisible", "--name", "^Quadrillo$"},
                 {"DISPLAY=" + kwin.XDisplay()}, Scaled(milliseconds(5000)));
  if (SdlIsSdl3Underneath()) {
    EXPECT_EQ(xWindows.Out, "") << "an X window on XWayland under SDL3";
  } else {
    EXPECT_NE(xWindows.Out, "") << "no X window on XWayland under SDL2";
  }
  ASSERT_TRUE(kwin.Click({shown->Frame.X + kEndCell.X + 0.5, shown->Frame.Y + kEndCell.Y + 0.5}))
      << kwin.Report();
  const auto status = game.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End\n" << game.Report();
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(game.StandardError(), "");
}

}  // namespace
}  // namespace e2e
