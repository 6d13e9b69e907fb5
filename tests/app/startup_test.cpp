// Start-up: the window's state and the one cue once the form has been created.
#include <gtest/gtest.h>

#include "form1_fixture.h"
#include "platform/rtl/convert.h"

namespace {

using app_test::Cue;

class StartupTest : public app_test::GameTest {
 protected:
  // The form is created without the fixture clearing its cues, noting the start-up cue's moment.
  void SetUp() override {
    // The recorder has to be in place before the form exists, or the start-up cue would go
    // elsewhere. NoteMoments may come before CreateForm because its callback reads form_ only when
    // a cue sounds, and CreateForm stores the form before loading it.
    UseTestSources();
    NoteMoments();
    CreateForm();
  }
};

TEST_F(StartupTest, PlaysTheStartupCueAtOnceAndWaitsOnTheTitleScreen) {
  EXPECT_EQ(Cues(), (std::vector<Cue>{{"WINWAVE", sound::SND_ASYNC}}));
  EXPECT_FALSE(form_->GameRunning);
  EXPECT_EQ(form_->ClientWidth(), 520);
  EXPECT_EQ(form_->ClientHeight(), 420);
  EXPECT_FALSE(form_->Button1->Visible());
  EXPECT_FALSE(form_->Button2->Visible());
  // Until the first Start the board is all zeros, with no 16 in it, and the gap position (0, 0)
  // names no cell.
  EXPECT_EQ(Puzzle().Board, core::Grid{});
  EXPECT_EQ(Puzzle().GapColumn, 0);
  EXPECT_EQ(Puzzle().GapRow, 0);
  EXPECT_EQ(form_->MouseX, 0);
  EXPECT_EQ(form_->MouseY, 0);
  ASSERT_NE(form_->Image1->Picture(), nullptr) << "the title screen is drawn at start-up";
  EXPECT_EQ(form_->Image1->Canvas().Font.Name(), form_->Font().Name());
}

TEST_F(StartupTest, TheStartupCueFollowsTheTitleScreenAndPrecedesTheLayouts) {
  ASSERT_EQ(Moments().size(), 1u);
  const app_test::CueMoment& moment = Moments()[0];
  // The moment's picture equals the finished one, so nothing more is drawn after the cue.
  EXPECT_EQ(moment.Picture, app_test::PixelsOf(*form_)) << "the title screen is already drawn";
  EXPECT_EQ(moment.CanvasFace, form_->Font().Name());
  EXPECT_FALSE(moment.GameRunning);
  EXPECT_FALSE(moment.LayoutsLoaded) << "the layouts are loaded last";
}

TEST_F(StartupTest, LoadsTheFourLayouts) {
  for (int pattern = 1; pattern <= core::PatternCount; ++pattern) {
    const std::string_view text = core::WinPatternTexts[pattern - 1];
    for (int row = 1; row <= 4; ++row) {
      for (int column = 1; column <= 4; ++column) {
        // The text holds two digits per cell, row by row, while the grid is indexed by column
        // first. Column 4 of row 1 starts at 2 * 3 = 6, column 1 of row 2 at 8, and the last cell
        // at 30.
        const size_t field = 2 * (4 * (row - 1) + column - 1);
        EXPECT_EQ(Puzzle().WinPatterns[pattern][column][row], rtl::StrToInt(text.substr(field, 2)));
      }
    }
  }
  EXPECT_EQ(Puzzle().WinPatterns[3][4][1], 16);
}

TEST_F(StartupTest, AClickBeforeAnyPointerMoveUsesTheTopLeftCell) {
  form_->Button1Click(form_.get());
  core::ResetBoard(Puzzle());
  // The gap goes from (4, 4) to (1, 4), into the column of cell (1, 1), so that a click there can
  // slide tiles. OnClick is then called directly, with no move event, leaving the pointer at (0,
  // 0).
  form_->SlideTiles(1, 4, 4, 4);
  form_->Image1->OnClick(form_->Image1);
  EXPECT_EQ(Puzzle().GapColumn, 1);
  EXPECT_EQ(Puzzle().GapRow, 1);
}

}  // namespace
