// Fixtures that start the real game on the shared Xvfb and always end it.
#pragma once

#include <gtest/gtest.h>

#include <thread>

#include "board_reading.h"
#include "desktop.h"
#include "harness.h"

namespace e2e {

// Long enough for a click to be handled and the window repainted, were it to change anything.
inline milliseconds Settle() { return Scaled(milliseconds(400)); }

// The game started and showing its title screen, in the theme it chose; on the shared display
// unless a fixture passes another.
class GameTest : public testing::Test {
 protected:
  explicit GameTest(const XServer& server = XServer::Shared()) : server_(server), game_(server) {}

  void SetUp() override {
    ASSERT_TRUE(server_.Running()) << server_.Error();
    title_ = game_.StartAndShow();
    ASSERT_TRUE(title_) << game_.Report();
    theme_ = *ThemeOfTitle(*title_);
  }

  void TearDown() override {
    if (HasFailure()) std::cerr << game_.Report() << "\n";
  }

  const XServer& server_;
  Game game_;
  std::optional<Picture> title_;
  Theme theme_ = kThemes[0];
};

// The game after a click on Start: a scrambled board on the window.
class BoardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game_.Click(kStartCell)) << game_.Report();
    board_ = WaitForBoard([](const Picture&) { return true; });
    ASSERT_TRUE(board_ && ShowsBoard(*board_, theme_)) << "no board after a click on Start";
  }

  // Waits until a board is shown that also passes the test.
  std::optional<Picture> WaitForBoard(const std::function<bool(const Picture&)>& test) {
    return game_.WaitForPicture([&](const Picture& picture) { return ShowsBoard(picture, theme_) && test(picture); },
                                Scaled(milliseconds(3000)));
  }

  Cell Gap() const { return BlankCells(*board_, theme_.Face).at(0); }

  std::optional<Picture> board_;
};

}  // namespace e2e
