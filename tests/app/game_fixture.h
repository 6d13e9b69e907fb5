// A TForm1 made from its description with a seeded random source, a fixed clock and a recorder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "core/board.h"
#include "platform/forms/form.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/random.h"
#include "platform/sound/sound_output.h"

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

class GameTest : public testing::Test {
 protected:
  static constexpr uint64_t Seed = 20260315;

  void SetUp() override {
    rtl::SetRandomSource(rtl::SeededRandom(Seed));
    rtl::SetLocalClock(clock_);
    sound::SetSoundOutput(recorder_);
    form_ = forms::CreateForm<TForm1>("TForm1");
    recorder_.Clear();
  }

  void TearDown() override {
    form_.reset();
    sound::SetSoundOutput(sound::SilentOutput());
    rtl::SetLocalClock(rtl::SystemClock());
    rtl::SetRandomSource(rtl::SystemRandom());
  }

  // The pointer moves to (x, y), then the picture is clicked, as the window reports them.
  void ClickAt(int32_t x, int32_t y) {
    form_->Image1->OnMouseMove(form_->Image1, forms::TShiftState{}, x, y);
    form_->Image1->OnClick(form_->Image1);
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
  sound::SoundRecorder recorder_;
  std::unique_ptr<TForm1> form_;
};

// Every number from 1 to 16 once, and the gap position names the cell holding 16.
inline testing::AssertionResult IsPlayableBoard(const core::Puzzle& puzzle) {
  std::array<int, 17> seen{};
  for (int column = 1; column <= 4; ++column) {
    for (int row = 1; row <= 4; ++row) {
      const int32_t tile = puzzle.Board[column][row];
      if (tile < 1 || tile > 16 || seen[tile]++) {
        return testing::AssertionFailure() << "tile " << tile << " at (" << column << ", " << row
                                           << ")";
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
