// The fixture that starts the real game on a desktop and a sound stack and always ends it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "board_reading.h"
#include "desktop.h"
#include "harness.h"
#include "sound_system.h"

namespace e2e {

// Long enough for a click to be handled and the window repainted, were it to change anything.
inline milliseconds Settle() { return Scaled(milliseconds(400)); }

// The game started and showing its title screen, in the theme it chose: on the suite's shared bare
// Xvfb unless a test brings a desktop of its own (openbox, a resolution, monitors), its sound on
// SDL's disk driver into the game's own file unless a test names a sound stack, which is started
// first and recorded from its sink where it has a server.
class GameTest : public testing::Test {
 protected:
  GameTest() : GameTest(nullptr, std::nullopt) {}
  explicit GameTest(const Desktop& desktop) : GameTest(&desktop, std::nullopt) {}
  explicit GameTest(std::optional<SoundStack> sound) : GameTest(nullptr, sound) {}

  void SetUp() override {
    if (desktop_) {
      ASSERT_TRUE(desktop_->Running()) << desktop_->Error();
    }
    ASSERT_TRUE(server_.Running()) << server_.Error();
    if (sound_) {
      ASSERT_TRUE(sound_->Start()) << sound_->Error();
      if (sound_->HasServer()) {
        ASSERT_TRUE(sound_->Record()) << sound_->Error();
      }
      game_.UseSound(sound_->GameEnvironment());
    }
    title_ = game_.StartAndShow();
    ASSERT_TRUE(title_) << game_.Report();
    theme_ = *ThemeOfTitle(*title_);
  }

  void TearDown() override {
    if (!HasFailure()) return;
    std::cerr << game_.Report() << "\n";
    if (sound_ && sound_->HasServer())
      std::cerr << "the sound server said:\n" << sound_->Log() << "\n";
  }

  const Desktop* const desktop_;
  const XServer& server_;
  std::optional<SoundSystem> sound_;
  Game game_;
  std::optional<Picture> title_;
  Theme theme_ = kThemes[0];

 private:
  GameTest(const Desktop* desktop, std::optional<SoundStack> sound)
      : desktop_(desktop),
        server_(desktop ? desktop->Server() : XServer::Shared()),
        game_(server_) {
    if (sound) sound_.emplace(*sound);
  }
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
