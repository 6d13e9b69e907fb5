// GNOME's mutter, headless: the game's own Wayland window at the monitor's scale, read from
// mutter's screen cast and clicked through its remote desktop.
#include <gtest/gtest.h>

#include "board_reading.h"
#include "enlarged_picture.h"
#include "harness.h"
#include "mutter_session.h"
#include "session_checks.h"

namespace e2e {
namespace {

constexpr const char* kNoMutter = "mutter is not installed (scripts/install-deps.sh installs it from Debian 13 on)";

// Where a window showing the title screen lies on the screen: the box its backdrop's top-left
// pixel starts, as far as the backdrop's colour runs along its top row and down its left column.
std::optional<WindowGeometry> TitleWindowOn(const Picture& screen) {
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      // Cheap tests first: the desktop around is mostly of one colour.
      const Rgb corner = screen.At(x, y);
      if ((x > 0 && screen.At(x - 1, y) == corner) || (y > 0 && screen.At(x, y - 1) == corner)) continue;
      if (!ThemeOfBackdrop(corner)) continue;
      int width = 1;
      while (x + width < screen.Width() && screen.At(x + width, y) == corner) ++width;
      int height = 1;
      while (y + height < screen.Height() && screen.At(x, y + height) == corner) ++height;
      if (width < kPictureWidth || height < kPictureHeight) continue;
      return WindowGeometry{x, y, width, height};
    }
  }
  return std::nullopt;
}

Picture Cropped(const Picture& screen, const WindowGeometry& box) {
  return Picture(box.Width, box.Height, screen.Box(box.X, box.Y, box.X + box.Width - 1, box.Y + box.Height - 1));
}

// The window as the screen shows it once it has the size the scale gives the picture and shows
// the title screen; where and how large it was found last when the time is up.
struct ShownWindow {
  WindowGeometry Place;
  std::optional<Picture> Window;
};

ShownWindow WaitForTitleWindow(const MutterSession& session, int pixelsPerInch, milliseconds timeout) {
  const int width = (kPictureWidth * pixelsPerInch + 48) / 96;
  const int height = (kPictureHeight * pixelsPerInch + 48) / 96;
  ShownWindow shown;
  session.WaitForScreen(
      [&](const Picture& screen) {
        const std::optional<WindowGeometry> box = TitleWindowOn(screen);
        if (!box) return false;
        shown.Place = *box;
        if (box->Width != width || box->Height != height) return false;
        const Picture window = Cropped(screen, *box);
        if (!ShowsTitleScreen(Unenlarged(window, pixelsPerInch))) return false;
        shown.Window = window;
        return true;
      },
      timeout);
  return shown;
}

// Where two pictures of one size first differ, described; nothing where they are the same.
std::optional<std::string> FirstDifference(const Picture& shown, const Picture& expected) {
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      if (shown.At(x, y) != expected.At(x, y)) {
        return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " + Describe(shown.At(x, y)) + " where " +
               Describe(expected.At(x, y)) + " is due";
      }
    }
  }
  return std::nullopt;
}

struct MonitorScale {
  const char* Name;
  double Scale;
  // The desktop resolution of an X11 desktop of that scale, whose picture the window shows.
  int PixelsPerInch;
};

void PrintTo(const MonitorScale& scale, std::ostream* out) { *out << scale.Name; }

class MutterMonitorScale : public testing::TestWithParam<MonitorScale> {};

// The game draws at 96 and hands mutter a buffer it enlarged itself for the monitor's scale, as on
// a scaled X11 desktop: at 2 each picture pixel a crisp 2 x 2 block, at 1.5 the X11 road's blend;
// the pointer's positions map back to the picture's cells.
TEST_P(MutterMonitorScale, WindowShowsThePictureOf96EnlargedTakesClicksOnItsCellsAndKeepsQuiet) {
  const MonitorScale& monitor = GetParam();
  const int dpi = monitor.PixelsPerInch;
  if (!OnPath("mutter")) GTEST_SKIP() << kNoMutter;
  const auto reference = UsualTitleAt96();
  ASSERT_TRUE(reference) << "no title screen at 96 dpi on X11";
  const auto x11Window = UsualWindowOnX11(dpi);
  ASSERT_TRUE(x11Window) << "no title screen in the usual theme on X11 at " << dpi << " dpi";
  std::optional<Game> game;
  std::optional<MutterSession> session;
  ShownWindow shown;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // A compositor of its own for each game, so no window of an earlier one is on the screen.
    game.reset();
    session.reset();
    session.emplace(MutterOutput{.Scale = monitor.Scale});
    if (!session->Lacks().empty()) GTEST_SKIP() << session->Lacks();
    ASSERT_TRUE(session->Running()) << session->Report();
    game.emplace(XServer::Shared(), session->ClientEnvironment());
    ASSERT_TRUE(game->Start()) << game->Report();
    shown = WaitForTitleWindow(*session, dpi, Scaled(milliseconds(10000)));
    ASSERT_TRUE(shown.Window) << "no title screen of " << (kPictureWidth * dpi + 48) / 96 << " x "
                              << (kPictureHeight * dpi + 48) / 96 << " pixels; the last window found: "
                              << shown.Place << "\n" << game->Report() << "\n" << session->Report();
    if (Unenlarged(*shown.Window, dpi).At(5, 5) == reference->At(5, 5)) break;
  }
  const Theme theme = *ThemeOfTitle(*reference);
  SCOPED_TRACE(std::string("theme ") + theme.Name + ", " + session->Version());
  const WindowGeometry place = shown.Place;
  const auto window = [&](const Picture& screen) { return Cropped(screen, place); };
  // Once mutter has ended the window's opening animation.
  const auto settled = session->WaitForScreen(
      [&](const Picture& screen) { return !EnlargementFault(window(screen), *reference, dpi); },
      Scaled(milliseconds(3000)));
  ASSERT_TRUE(settled) << session->Report();
  const Picture title = window(*settled);
  EXPECT_TRUE(Unenlarged(title, dpi) == *reference) << "the picture differs from the one drawn at 96 dpi";
  EXPECT_EQ(EnlargementFault(title, *reference, dpi), std::nullopt);
  ASSERT_EQ(title.Width(), x11Window->Width());
  ASSERT_EQ(title.Height(), x11Window->Height());
  EXPECT_EQ(FirstDifference(title, *x11Window), std::nullopt) << "the window differs from the X11 road's";

  const auto click = [&](Point picture) {
    const Point at = Enlarged(picture, dpi);
    return session->Click({place.X + at.X, place.Y + at.Y});
  };
  const auto board = [&](const Picture& screen) {
    const Picture picture = Unenlarged(window(screen), dpi);
    return ShowsBoard(picture, theme) ? BlankCells(picture, theme.Face) : std::vector<Cell>{};
  };
  ASSERT_TRUE(click(kStartCell)) << session->Report();
  const auto started =
      session->WaitForScreen([&](const Picture& screen) { return board(screen).size() == 1; }, Scaled(milliseconds(3000)));
  ASSERT_TRUE(started && board(*started).size() == 1) << "no board after a click on Start\n" << game->Report();
  // The tile beside the gap slides into it and leaves its own cell blank.
  const Cell gap = board(*started).at(0);
  const Cell tile = {gap.Column > 1 ? gap.Column - 1 : 2, gap.Row};
  SCOPED_TRACE(::testing::Message() << "gap " << gap << ", click on " << tile);
  ASSERT_TRUE(click(CentreOf(tile))) << session->Report();
  const auto moved = session->WaitForScreen(
      [&](const Picture& screen) { return board(screen) == std::vector<Cell>{tile}; }, Scaled(milliseconds(3000)));
  ASSERT_TRUE(moved && board(*moved) == std::vector<Cell>{tile}) << "the tile beside the gap did not move";
  EXPECT_EQ(InnerSquare(Unenlarged(window(*moved), dpi), gap), InnerSquare(Unenlarged(window(*started), dpi), tile))
      << "the tile's number moved into the gap";

  ASSERT_TRUE(click(kEndCell)) << session->Report();
  const auto status = game->WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End";
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game->StandardError()), "") << "a played game has nothing to complain of";
}

INSTANTIATE_TEST_SUITE_P(Mutter, MutterMonitorScale,
                         testing::Values(MonitorScale{"Scale1", 1, 96}, MonitorScale{"Scale2", 2, 192},
                                         MonitorScale{"Scale1_5", 1.5, 144}),
                         [](const testing::TestParamInfo<MonitorScale>& info) { return std::string(info.param.Name); });

// mutter's headless seat has no pointer until a remote desktop moves one: a game already showing
// takes the pointer when it comes. The first click may reach mutter before the game has it, as a
// quick player's would; a next one starts the game.
TEST(MutterHeadlessSeat, APointerThatComesAfterTheWindowShowsIsTaken) {
  if (!OnPath("mutter")) GTEST_SKIP() << kNoMutter;
  MutterSession session(MutterOutput{.PointerFirst = false});
  ASSERT_TRUE(session.Running()) << session.Report();
  Game game(XServer::Shared(), session.ClientEnvironment());
  ASSERT_TRUE(game.Start()) << game.Report();
  const ShownWindow shown = WaitForTitleWindow(session, 96, Scaled(milliseconds(10000)));
  ASSERT_TRUE(shown.Window) << "no title screen on mutter's screen\n" << game.Report() << "\n" << session.Report();
  const Theme theme = *ThemeOfTitle(*shown.Window);
  const WindowGeometry place = shown.Place;
  const auto showsBoard = [&](const Picture& screen) { return ShowsBoard(Cropped(screen, place), theme); };
  int clicks = 0;
  for (bool started = false; !started && clicks < 3; ++clicks) {
    ASSERT_TRUE(session.Click({place.X + kStartCell.X, place.Y + kStartCell.Y})) << session.Report();
    const auto screen = session.WaitForScreen(showsBoard, Scaled(milliseconds(2000)));
    started = screen && showsBoard(*screen);
  }
  const auto screen = session.Screen();
  ASSERT_TRUE(screen && showsBoard(*screen)) << "no board after " << clicks << " clicks on Start\n" << game.Report();
  ASSERT_TRUE(session.Click({place.X + kEndCell.X, place.Y + kEndCell.Y})) << session.Report();
  const auto status = game.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End\n" << game.Report();
  EXPECT_EQ(status->Describe(), "exit code 0");
}

// Whether each scale x scale block from the top-left corner on shows one colour: a picture
// enlarged by whole pixels, not by a filter.
bool InWholeBlocks(const Picture& window, int scale) {
  for (int y = 0; y < window.Height(); ++y) {
    for (int x = 0; x < window.Width(); ++x) {
      if (window.At(x, y) != window.At(x - x % scale, y - y % scale)) return false;
    }
  }
  return true;
}

// A GNOME session: mutter serves X clients too, through XWayland, and DISPLAY names it. SDL3 takes
// Wayland first where the compositor paces frames (fifo-v1, mutter 48 on), and the game then closes
// SDL's video for its own window: no X window, and at scale 2 the whole 2 x 2 blocks of its own
// enlargement, where SDL's window would leave the enlarging to mutter's filter.
TEST(MutterSessionWithXDisplay, UnderSdl3TheGameShowsItsOwnWaylandWindow) {
  if (!OnPath("mutter")) GTEST_SKIP() << kNoMutter;
  if (!SdlIsSdl3Underneath()) GTEST_SKIP() << "SDL2 itself, which takes X11 wherever there is an X display";
  MutterSession session(MutterOutput{.Scale = 2, .XWayland = true});
  if (!session.Lacks().empty()) GTEST_SKIP() << session.Lacks();
  ASSERT_TRUE(session.Running()) << session.Report();
  Environment environment = session.ClientEnvironment();
  std::erase(environment, std::string("DISPLAY"));
  const Environment xDisplay = session.XDisplayEnvironment();
  environment.insert(environment.end(), xDisplay.begin(), xDisplay.end());
  Game game(XServer::Shared(), environment);
  ASSERT_TRUE(game.Start()) << game.Report();
  const ShownWindow shown = WaitForTitleWindow(session, 192, Scaled(milliseconds(10000)));
  ASSERT_TRUE(shown.Window) << "no title screen of 1040 x 840 pixels on mutter's screen; the last window found: "
                            << shown.Place << "\n" << game.Report() << "\n" << session.Report();
  const WindowGeometry place = shown.Place;
  // Once mutter has ended the window's opening animation.
  const auto settled = session.WaitForScreen(
      [&](const Picture& screen) { return InWholeBlocks(Cropped(screen, place), 2); }, Scaled(milliseconds(3000)));
  EXPECT_TRUE(settled && InWholeBlocks(Cropped(*settled, place), 2)) << "the window is not the game's own enlargement";
  const CommandResult xWindows = RunCommand({"xdotool", "search", "--pid", std::to_string(game.Pid())}, xDisplay,
                                            Scaled(milliseconds(5000)));
  ASSERT_EQ(xWindows.Err, "") << "cannot ask XWayland for the game's windows";
  EXPECT_EQ(xWindows.Out, "") << "the game's window is an X window";
  const Point end = Enlarged(kEndCell, 192);
  ASSERT_TRUE(session.Click({place.X + end.X, place.Y + end.Y})) << session.Report();
  const auto status = game.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after the click on End\n" << game.Report();
  EXPECT_EQ(status->Describe(), "exit code 0");
  EXPECT_EQ(WithoutDiskAudioNotice(game.StandardError()), "");
}

}  // namespace
}  // namespace e2e
