// Clicks: from pixel to cell, and what a cell does on the title screen, in a game and after it.
#include <gtest/gtest.h>

#include "form1_fixture.h"
#include "render/board_picture.h"
#include "render/completion_screen.h"

namespace {

using app_test::Cue;
using app_test::IsPlayableBoard;

constexpr Cue StartCue{"M1WAVE", sound::SND_ASYNC};
constexpr uint32_t Async = sound::SND_ASYNC;

struct Mapping {
  int32_t Position;
  int32_t Cell;
};

// Truncating division puts 0 to 9 in cell 1; 510 and beyond is the strip right of the side column.
const Mapping ColumnMappings[] = {{0, 1},   {5, 1},   {9, 1},   {10, 1},  {109, 1}, {110, 2},
                                  {209, 2}, {210, 3}, {309, 3}, {310, 4}, {409, 4}, {410, 5},
                                  {509, 5}, {510, 6}, {515, 6}, {519, 6}};
const Mapping RowMappings[] = {{0, 1},   {5, 1},   {109, 1}, {110, 2}, {209, 2}, {210, 3},
                               {309, 3}, {310, 4}, {409, 4}, {410, 5}, {419, 5}};

class ClickTest : public app_test::GameTest {
 protected:
  // A running game on the reset layout with the gap walked to (gapColumn, gapRow) along row 4
  // and then column gapColumn; none of these boards is a winning layout.
  void GameWithGapAt(int32_t gapColumn, int32_t gapRow) {
    ClickStart();
    core::ResetBoard(Puzzle());
    core::ScanBoard(Puzzle());
    form_->SlideTiles(gapColumn, 4, 4, 4);
    form_->SlideTiles(gapColumn, gapRow, gapColumn, 4);
    ASSERT_FALSE(core::ScanBoard(Puzzle()));
    recorder_.Clear();
  }
};

TEST_F(ClickTest, AColumnIsTheStoredXMinus10Over100Plus1) {
  for (const auto& [x, column] : ColumnMappings) {
    SCOPED_TRACE("x = " + std::to_string(x));
    // The gap waits in row 1 away from the expected column, so a board column shows as a move.
    GameWithGapAt(column == 4 ? 1 : 4, 1);
    const core::Grid before = Puzzle().Board;
    ClickAt(x, 50);
    if (column <= 4) {
      EXPECT_EQ(Puzzle().GapColumn, column);
      EXPECT_EQ(Cues(), (std::vector<Cue>{{"BLACKWAVE", Async}}));
    } else if (column == 5) {
      EXPECT_EQ(Cues(), std::vector<Cue>{StartCue}) << "the Start cell";
    } else {
      EXPECT_EQ(Puzzle().Board, before);
      EXPECT_TRUE(Cues().empty());
    }
  }
}

TEST_F(ClickTest, ARowIsTheStoredYMinus10Over100Plus1) {
  for (const auto& [y, row] : RowMappings) {
    SCOPED_TRACE("y = " + std::to_string(y));
    GameWithGapAt(1, row == 4 ? 1 : 4);
    const core::Grid before = Puzzle().Board;
    ClickAt(50, y);
    if (row <= 4) {
      EXPECT_EQ(Puzzle().GapRow, row);
      EXPECT_EQ(Cues(), (std::vector<Cue>{{"BLACKWAVE", Async}}));
    } else {
      EXPECT_EQ(Puzzle().Board, before);
      EXPECT_TRUE(Cues().empty());
    }
  }
}

TEST_F(ClickTest, OnTheTitleScreenOnlyStartAndEndAct) {
  for (int32_t x = 0; x < 520; x += 13) {
    for (int32_t y = 0; y < 420; y += 11) {
      const bool start = x >= 410 && x <= 509 && y <= 109;
      const bool end = x >= 410 && x <= 509 && y >= 310 && y <= 409;
      if (start || end) continue;
      ClickAt(x, y);
    }
  }
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(Puzzle().Board, core::Grid{});
  EXPECT_FALSE(form_->GameRunning);
  EXPECT_FALSE(form_->CloseRequested());
}

TEST_F(ClickTest, StartBeginsAScrambledGameAndTakesTheTime) {
  clock_.Now = 0.375;
  ClickStart();
  EXPECT_EQ(Cues(), std::vector<Cue>{StartCue});
  EXPECT_TRUE(form_->GameRunning);
  EXPECT_TRUE(IsPlayableBoard(Puzzle()));
  EXPECT_FALSE(core::ScanBoard(Puzzle()));
  EXPECT_EQ(form_->StartTime, 0.375);
  EXPECT_FALSE(form_->CloseRequested());
}

TEST_F(ClickTest, EndPlaysItsCueToTheEndThenClosesInAnyState) {
  ClickCell(5, 4);
  EXPECT_EQ(Cues(), (std::vector<Cue>{{"M0WAVE", sound::SND_SYNC}}));
  EXPECT_TRUE(form_->CloseRequested());

  auto inGame = forms::CreateForm<TForm1>("TForm1");
  inGame->Button1Click(inGame.get());
  const core::Grid before = inGame->Puzzle.Board;
  recorder_.Clear();
  inGame->Image1->OnMouseMove(inGame->Image1, forms::TShiftState{}, 450, 350);
  inGame->Image1->OnClick(inGame->Image1);
  EXPECT_EQ(Cues(), (std::vector<Cue>{{"M0WAVE", sound::SND_SYNC}}));
  EXPECT_TRUE(inGame->CloseRequested());
  EXPECT_EQ(inGame->Puzzle.Board, before);
}

TEST_F(ClickTest, InAGameTilesInTheGapsLineSlideAndPlayTheMoveCue) {
  GameWithGapAt(4, 2);
  ClickCell(1, 2);  // three tiles from the gap
  EXPECT_EQ(Puzzle().Board[1][2], 16);
  EXPECT_EQ(Puzzle().Board[2][2], 5);
  EXPECT_EQ(Puzzle().Board[3][2], 6);
  EXPECT_EQ(Puzzle().Board[4][2], 7);
  EXPECT_EQ(Cues(), (std::vector<Cue>{{"BLACKWAVE", Async}}));
  ClickCell(1, 4);  // two tiles up the column
  EXPECT_EQ(Puzzle().GapColumn, 1);
  EXPECT_EQ(Puzzle().GapRow, 4);
  EXPECT_EQ(Puzzle().Board[1][2], 9);
  EXPECT_EQ(Puzzle().Board[1][3], 13);
  EXPECT_EQ(Cues().size(), 2u);
  EXPECT_TRUE(form_->GameRunning);
  EXPECT_TRUE(IsPlayableBoard(Puzzle()));
}

TEST_F(ClickTest, InAGameOtherCellsDoNothing) {
  GameWithGapAt(2, 3);
  const core::Grid before = Puzzle().Board;
  const std::array<int32_t, 2> idleCells[] = {{2, 3}, {1, 1}, {4, 4}, {3, 2}, {5, 2}, {5, 3}};
  for (const auto& [column, row] : idleCells) ClickCell(column, row);
  ClickAt(150, 415);  // the strip under the board: row 5
  ClickAt(515, 250);  // the strip right of the side column: column 6
  ClickAt(515, 50);
  EXPECT_EQ(Puzzle().Board, before);
  EXPECT_TRUE(Cues().empty());
  EXPECT_TRUE(form_->GameRunning);
}

TEST_F(ClickTest, StartDuringAGameBeginsAnotherWithANewTime) {
  clock_.Now = 0.25;
  ClickStart();
  ClickCell(Puzzle().GapColumn, Puzzle().GapRow % 4 + 1);
  const core::Grid played = Puzzle().Board;
  recorder_.Clear();
  clock_.Now = 0.3;
  ClickStart();
  EXPECT_EQ(Cues(), std::vector<Cue>{StartCue});
  EXPECT_EQ(form_->StartTime, 0.3);
  EXPECT_TRUE(form_->GameRunning);
  EXPECT_NE(Puzzle().Board, played);
  EXPECT_TRUE(IsPlayableBoard(Puzzle()));
}

// The solved board, the "*" in its gap and the overlay timed from start to end, in that order,
// as the winning move must leave the picture.
app_test::Pixels CompletionPicture(TForm1& form, double start, double end) {
  graphics::TBitmap bitmap(520, 420);
  graphics::TCanvas& canvas = bitmap.Canvas();
  canvas.Font.SetName(form.Font().Name());
  const render::ThemePalette& palette = form.Theme.Palette;
  render::DrawBoard(canvas, form.Puzzle, palette);
  render::DrawCellText(canvas, palette, form.Puzzle.GapColumn, form.Puzzle.GapRow, 60, "*");
  render::DrawCompletionOverlay(canvas, 420, 420, palette, start, end);
  return app_test::Pixels(bitmap.Pixels(), bitmap.Pixels() + 520 * 420);
}

// How many pixels differ, for a readable failure.
int DifferingPixels(const app_test::Pixels& a, const app_test::Pixels& b) {
  if (a.size() != b.size()) return -1;
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

struct Finish {
  int Pattern;
  int32_t StepColumn, StepRow;  // where the gap steps to, off the layout
};

// Each layout, left by one step along a row or a column, of one to three tiles.
const Finish Finishes[] = {{1, 4, 1}, {1, 2, 4}, {2, 2, 1}, {2, 4, 3},
                           {3, 4, 3}, {3, 1, 1}, {4, 1, 2}, {4, 4, 1}};

TEST_F(ClickTest, TheWinningMoveChimesToTheEndBeforeTheMoveCueAndEndsTheGame) {
  for (const auto& [pattern, stepColumn, stepRow] : Finishes) {
    SCOPED_TRACE("pattern " + std::to_string(pattern));
    clock_.Now = 0.1;
    ClickStart();
    const auto [column, row] = OneMoveFromLayout(pattern, stepColumn, stepRow);
    recorder_.Clear();
    clock_.Now = 0.125;
    ClickCell(column, row);
    EXPECT_EQ(Puzzle().Board, Puzzle().WinPatterns[pattern]);
    EXPECT_EQ(Cues(), (std::vector<Cue>{{"WHITEWAVE", sound::SND_SYNC}, {"BLACKWAVE", Async}}));
    EXPECT_FALSE(form_->GameRunning);
    EXPECT_EQ(form_->StartTime, 0.1);
    EXPECT_EQ(form_->EndTime, 0.125);
    EXPECT_EQ(DifferingPixels(app_test::PixelsOf(*form_), CompletionPicture(*form_, 0.1, 0.125)),
              0);
  }
}

TEST_F(ClickTest, AfterCompletionOnlyStartAndEndAct) {
  ClickStart();
  const auto [column, row] = OneMoveFromLayout(2, 2, 1);
  ClickCell(column, row);
  ASSERT_FALSE(form_->GameRunning);
  const core::Grid solved = Puzzle().Board;
  recorder_.Clear();
  for (int32_t c = 1; c <= 4; ++c) {
    for (int32_t r = 1; r <= 4; ++r) ClickCell(c, r);
  }
  EXPECT_EQ(Puzzle().Board, solved);
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(form_->EndTime, clock_.Now);
  ClickStart();
  EXPECT_EQ(Cues(), std::vector<Cue>{StartCue});
  EXPECT_TRUE(form_->GameRunning);
  EXPECT_FALSE(core::ScanBoard(Puzzle()));
}

TEST_F(ClickTest, ARedrawOfASolvedBoardOutsideAGameTakesNoTime) {
  ClickStart();
  const auto [column, row] = OneMoveFromLayout(1, 4, 3);
  ClickCell(column, row);
  recorder_.Clear();
  clock_.Now = 0.9;
  form_->Action1Execute(form_.get());
  EXPECT_TRUE(Cues().empty()) << "no second chime";
  EXPECT_NE(form_->EndTime, 0.9);
}

}  // namespace
