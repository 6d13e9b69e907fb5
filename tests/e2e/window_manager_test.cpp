// The game under a real window manager (openbox): what a bare X server cannot show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "real_game_fixture.h"
#include "sound_capture.h"
#include "x_client.h"

namespace e2e {
namespace {

// A colour no theme paints.
constexpr Rgb kCoverColour = {255, 0, 255};

// One openbox desktop serves the whole suite, while each test has a fixture, and so an X
// connection, of its own.
class UnderOpenbox : public GameTest {
 protected:
  static void SetUpTestSuite() { desktop_ = new Desktop({{}, WindowManager::Openbox, 0}); }
  static void TearDownTestSuite() {
    delete desktop_;
    desktop_ = nullptr;
  }

  // Dereferences desktop_, which works because googletest runs SetUpTestSuite before it constructs
  // the first fixture.
  UnderOpenbox() : GameTest(*desktop_) {}

  // The desktop and the connection are checked before the base set-up, so a broken desktop is
  // reported as such. A failed assertion here also keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(desktop_->Running()) << desktop_->Error();
    ASSERT_TRUE(x_.Connected()) << "cannot open display " << server_.Display();
    GameTest::SetUp();
  }

  // Takes screen pixels, unlike game_.MovePointer, whose positions count from the game window's
  // corner.
  bool MovePointerOnScreen(Point screen) {
    return RunXdotool(server_.Display(),
                      {"mousemove", std::to_string(screen.X), std::to_string(screen.Y)})
        .Succeeded();
  }

  // Polls the X server until the test holds or the time is up.
  static bool WaitUntil(const std::function<bool()>& test, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The test runs before the clock is looked at, so it is tried at least once even with a
    // timeout of 0.
    while (!test()) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
  }

  static Desktop* desktop_;
  XClient x_{server_.Display()};
};

Desktop* UnderOpenbox::desktop_ = nullptr;

TEST_F(UnderOpenbox, WindowHasNoFrameAndOpensCentredAt520By420) {
  // The manager writes the border widths here as left, right, top and bottom; four zeros mean it
  // drew no frame.
  EXPECT_EQ(x_.Cardinals(game_.WindowId(), "_NET_FRAME_EXTENTS"),
            (std::vector<unsigned long>{0, 0, 0, 0}));
  const auto geometry = game_.Geometry();
  ASSERT_TRUE(geometry) << game_.Report();
  // Halves are rounded down: a screen 1281 wide would put the left edge at 380.
  const WindowGeometry centred = {(kScreenWidth - 520) / 2, (kScreenHeight - 420) / 2, 520, 420};
  EXPECT_EQ(*geometry, centred);
}

TEST_F(UnderOpenbox, WindowIsTitledQuadrilloAndCarriesThe64By64Icon) {
  EXPECT_EQ(x_.Text(game_.WindowId(), "_NET_WM_NAME"), "Quadrillo");
  const std::vector<unsigned long> icon = x_.Cardinals(game_.WindowId(), "_NET_WM_ICON");
  // 4098 values for exactly one image; a second size in the property would make it longer.
  ASSERT_EQ(icon.size(), 2u + 64 * 64) << "one image: width, height and its pixels";
  EXPECT_EQ(icon[0], 64u);
  EXPECT_EQ(icon[1], 64u);
  EXPECT_NE(std::find_if(icon.begin() + 2, icon.end(),
                         [&](unsigned long pixel) { return pixel != icon[2]; }),
            icon.end())
      << "the icon is one flat colour";
}

TEST_F(UnderOpenbox, PointerOverTheWindowIsTheHand) {
  // The far corner lies outside the centred game window, so the picture read there is the
  // desktop's own pointer.
  ASSERT_TRUE(MovePointerOnScreen({kScreenWidth - 5, kScreenHeight - 5}));
  const std::optional<CursorPicture> desktop = x_.Cursor();
  ASSERT_TRUE(desktop) << "XFixes gave no cursor picture";
  // The X server's own hand, shown over a window of the test's, is the picture to expect.
  const unsigned long handWindow =
      x_.OpenWindow({0, 0, 100, 100}, kCoverColour, "e2e hand", PointerShape::Hand);
  ASSERT_TRUE(MovePointerOnScreen({50, 50}));
  std::optional<CursorPicture> hand;
  // The lambda stores each reading in hand, so the picture that ended the wait is still there for
  // the comparison below. A missing reading counts as not yet.
  const bool handShown =
      WaitUntil([&] { return (hand = x_.Cursor()) && !hand->SamePicture(*desktop); },
                Scaled(milliseconds(3000)));
  // Closed before the assertion, which would leave the test at once and skip the closing.
  x_.CloseWindow(handWindow);
  ASSERT_TRUE(handShown)
      << "the hand looks like the desktop's pointer: the test could not tell them apart";

  ASSERT_TRUE(game_.MovePointer({260, 200})) << game_.Report();
  std::optional<CursorPicture> overGame;
  EXPECT_TRUE(WaitUntil([&] { return (overGame = x_.Cursor()) && overGame->SamePicture(*hand); },
                        Scaled(milliseconds(3000))))
      << "over the game the pointer is not the hand (" << hand->Name << ")";
  // SDL 2.26 asks for the hand by the cursor font's name, later SDL and SDL3 by its CSS name:
  // one picture under two names.
  EXPECT_THAT(overGame ? overGame->Name : "", ::testing::AnyOf(hand->Name, "pointer"));
}

TEST_F(UnderOpenbox, ManagersCloseCommandEndsTheGameWithCodeZeroAndNoSound) {
  SoundCapture sound(game_.SoundFile());
  // The start-up sound must be over before the mark is taken, or its tail would be counted against
  // the close command.
  ASSERT_TRUE(sound.WaitForQuiet(Scaled(milliseconds(5000)))) << "the start-up sound never ended";
  const size_t mark = sound.Mark();
  // wmctrl finds the window by its title and asks the manager to close it, so the game gets a
  // request to close and is not killed.
  const CommandResult close = desktop_->Wmctrl({"-c", "Quadrillo"});
  ASSERT_TRUE(close.Succeeded()) << close.Describe();
  const auto status = game_.WaitForExit(Scaled(milliseconds(5000)));
  ASSERT_TRUE(status) << "still running 5 s after wmctrl -c";
  EXPECT_EQ(status->Describe(), "exit code 0");
  // Counted after the game has ended, when it can add no more sound.
  EXPECT_EQ(sound.LoudBytesSince(mark), 0u) << "the close command played a sound";
}

TEST_F(UnderOpenbox, CoveredAndUncoveredWindowShowsTheLastPictureUnchanged) {
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  const auto board =
      game_.WaitForPicture([&](const Picture& picture) { return ShowsBoard(picture, theme_); },
                           Scaled(milliseconds(3000)));
  ASSERT_TRUE(board && ShowsBoard(*board, theme_)) << "no board after Start\n" << game_.Report();
  // Let the Start sound's repaint settle, so the board is the last picture.
  std::this_thread::sleep_for(Settle());
  // Taken only after the repaint has settled, since the picture after uncovering must equal this
  // one pixel for pixel.
  const auto before = game_.Capture();
  ASSERT_TRUE(before) << game_.Report();

  const unsigned long cover = x_.OpenWindow({0, 0, kScreenWidth, kScreenHeight}, kCoverColour,
                                            "e2e cover", PointerShape::Inherited);
  // Corners 0,0 and 519,419 are inclusive and span the whole 520 by 420 window. Unless it was
  // really hidden, an unchanged picture afterwards would prove nothing.
  const auto covered = game_.WaitForPicture(
      [](const Picture& picture) { return picture.AllOf(0, 0, 519, 419, kCoverColour); },
      Scaled(milliseconds(3000)));
  ASSERT_TRUE(covered && covered->AllOf(0, 0, 519, 419, kCoverColour))
      << "the cover never hid the game";
  x_.CloseWindow(cover);
  const auto after = game_.WaitForPicture(
      [&](const Picture& picture) { return picture == *before; }, Scaled(milliseconds(3000)));
  ASSERT_TRUE(after) << game_.Report();
  EXPECT_TRUE(*after == *before) << "after uncovering: " << ChangedCells(*before, *after);
}

TEST_F(UnderOpenbox, FirstClickAfterAnotherWindowHadTheFocusCounts) {
  const unsigned long other =
      x_.OpenWindow({0, 0, 200, 150}, kCoverColour, "e2e other", PointerShape::Inherited);
  // With -i the window is named by its number instead of its title.
  const CommandResult activate = desktop_->Wmctrl({"-i", "-a", std::to_string(other)});
  ASSERT_TRUE(activate.Succeeded()) << activate.Describe();
  // The focus moves some time after wmctrl returns. Clicking sooner could reach a game that still
  // had the focus, and the test would pass without showing anything.
  ASSERT_TRUE(WaitUntil([&] { return x_.FocusWindow() == other; }, Scaled(milliseconds(3000))))
      << "the other window never took the focus";

  // A single click has to do both jobs, giving the game the focus and pressing Start; there is no
  // second try.
  ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
  const auto board =
      game_.WaitForPicture([&](const Picture& picture) { return ShowsBoard(picture, theme_); },
                           Scaled(milliseconds(3000)));
  EXPECT_TRUE(board && ShowsBoard(*board, theme_))
      << "the click on Start that gave the game the focus was lost";
  x_.CloseWindow(other);
}

}  // namespace
}  // namespace e2e
