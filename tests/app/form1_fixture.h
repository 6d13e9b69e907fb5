// A TForm1 made from its description with a seeded random source, a fixed clock and a recorder,
// clicked through the window's event dispatch onto a screen that records what it shows.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "core/board.h"
#include "platform/forms/event_dispatch.h"
#include "platform/forms/form.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/random.h"
#include "platform/sound/sound_output.h"
#include "tests/platform/left_button_event.h"
#include "tests/sound_recorder.h"

namespace app_test {

using Cue = sound::SoundRecorder::Cue;

// A clock that stands still until the test moves it; its texts are fixed and easy to read.
class FixedClock : public rtl::LocalClock {
 public:
  double Now = 0.5;
  double TimeOfDay() override { return Now; }
  std::string ShortDateText() override { return "2026/03/15"; }
  int Month() override { return 3; }
  std::string LongTimeText(double dayFraction) override { return std::to_string(dayFraction); }
};

using Pixels = std::vector<uint32_t>;

// Every pixel of the form's picture; none before the first drawing.
inline Pixels PixelsOf(const TForm1& form) {
  const graphics::TBitmap* picture = form.Image1->Picture();
  if (picture == nullptr) return {};
  return Pixels(picture->Pixels(), picture->Pixels() + picture->Width() * picture->Height());
}

// The window's screen: how often it was asked to show the form, and, when a test wants to know,
// what it showed last.
class RecordingScreen : public forms::Screen {
 public:
  void Present(forms::TForm& form) override {
    ++Presents;
    if (KeepsWhatItShows) Shown = PixelsOf(dynamic_cast<const TForm1&>(form));
    forms::MarkImagesShown(form);
  }
  // The whole picture stands in for its changed parts: what the player sees is the same.
  void PresentChanges(forms::TForm& form) override { Present(form); }
  void SetCursor(forms::TCursor) override {}
  void CapturePointer(bool) override {}

  bool KeepsWhatItShows = false;
  int Presents = 0;
  Pixels Shown;
};

// What the game held, the picture showed and the screen had shown when a cue was asked for.
struct CueMoment {
  Cue Sound;
  Pixels Picture;
  core::Grid Board;
  bool LayoutsLoaded = false;
  bool GameRunning = false;
  double EndTime = 0;
  std::string CanvasFace;
  int Presents = 0;
};

// A recorder that lets the test note the moment of each cue.
class MomentRecorder : public sound::SoundRecorder {
 public:
  void Play(const resources::Resource& wave, uint32_t flags) override {
    SoundRecorder::Play(wave, flags);
    if (OnCue) OnCue(Cues().back());
  }
  std::function<void(const Cue&)> OnCue;
};

class GameTest : public testing::Test {
 protected:
  static constexpr uint64_t Seed = 20260315;

  void SetUp() override {
    UseTestSources();
    CreateForm();
    recorder_.Clear();
  }

  void UseTestSources() {
    rtl::SetRandomSource(rtl::SeededRandom(Seed));
    rtl::SetLocalClock(clock_);
    sound::SetSoundOutput(recorder_);
  }

  // As the application does: the form is known before its start-up runs, then shown.
  void CreateForm() {
    form_ = std::make_unique<TForm1>();
    form_->Load(forms::FormDescription("TForm1"));
    dispatch_ = std::make_unique<forms::EventDispatch>(*form_, screen_);
    screen_.Present(*form_);
  }

  // From now on each cue notes its moment in Moments().
  void NoteMoments() {
    recorder_.OnCue = [this](const Cue& cue) {
      const bool loaded = form_->Puzzle.WinPatterns[1] != core::Grid{};
      moments_.push_back({cue, PixelsOf(*form_), form_->Puzzle.Board, loaded, form_->GameRunning,
                          form_->EndTime, form_->Image1->Canvas().Font.Name(), screen_.Presents});
    };
  }
  const std::vector<CueMoment>& Moments() const { return moments_; }

  void TearDown() override {
    dispatch_.reset();
    form_.reset();
    sound::SetSoundOutput(sound::SilentOutput());
    rtl::SetLocalClock(rtl::SystemClock());
    rtl::SetRandomSource(rtl::SystemRandom());
  }

  // The pointer moves to (x, y), and the left button is pressed and released there, as the
  // window reports them.
  void ClickAt(int32_t x, int32_t y) {
    SDL_Event move{};
    move.motion.type = SDL_MOUSEMOTION;
    move.motion.x = x;
    move.motion.y = y;
    dispatch_->Handle(move);
    dispatch_->Handle(LeftButtonEvent(SDL_MOUSEBUTTONDOWN, x, y));
    dispatch_->Handle(LeftButtonEvent(SDL_MOUSEBUTTONUP, x, y));
  }

  // A point well inside the cell (column, row).
  void ClickCell(int32_t column, int32_t row) { ClickAt(100 * column - 40, 100 * row - 40); }

  void ClickStart() { ClickCell(5, 1); }

  core::Puzzle& Puzzle() { return form_->Puzzle; }
  const std::vector<Cue>& Cues() const { return recorder_.Cues(); }

  // Puts the board on a layout moved one step from solved, in a running game; returns the
  // cell whose click solves it.
  std::array<int32_t, 2> OneMoveFromLayout(int pattern, int32_t stepColumn, int32_t stepRow) {
    Puzzle().Board = Puzzle().WinPatterns[pattern];
    core::ScanBoard(Puzzle());
    const std::array<int32_t, 2> solvingCell = {Puzzle().GapColumn, Puzzle().GapRow};
    form_->SlideTiles(stepColumn, stepRow, Puzzle().GapColumn, Puzzle().GapRow);
    return solvingCell;
  }

  FixedClock clock_;
  MomentRecorder recorder_;
  std::vector<CueMoment> moments_;
  RecordingScreen screen_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<forms::EventDispatch> dispatch_;
};

// Every number from 1 to 16 once, and the gap position names the cell holding 16.
inline testing::AssertionResult IsPlayableBoard(const core::Puzzle& puzzle) {
  std::array<int, 17> seen{};
  for (int column = 1; column <= 4; ++column) {
    for (int row = 1; row <= 4; ++row) {
      const int32_t tile = puzzle.Board[column][row];
      if (tile < 1 || tile > 16 || seen[tile]++) {
        return testing::AssertionFailure()
               << "tile " << tile << " at (" << column << ", " << row << ")";
      }
    }
  }
  if (puzzle.GapColumn < 1 || puzzle.GapColumn > 4 || puzzle.GapRow < 1 || puzzle.GapRow > 4 ||
      puzzle.Board[puzzle.GapColumn][puzzle.GapRow] != core::GapTile) {
    return testing::AssertionFailure()
           << "gap recorded at (" << puzzle.GapColumn << ", " << puzzle.GapRow << ")";
  }
  return testing::AssertionSuccess();
}

}  // namespace app_test
