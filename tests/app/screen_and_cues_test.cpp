// A game played through the window: what the screen shows and the game holds at each cue.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "form1_fixture.h"

namespace {

using app_test::Cue;
using app_test::CueMoment;
using app_test::Pixels;

// Whether the picture and the board at a cue are still those from before the click, or already
// those the click leaves.
enum class Held { BeforeTheClick, AfterTheClick };

// State covers the picture and the board together; the test checks both against snapshots taken
// just before and just after the click.
struct CueExpectation {
  Cue Sound;
  Held State;
};

// The steps share one form and run in order, so each starts from what the one before it left,
// unless Prepare changes that.
struct Step {
  std::string Name;
  // Puts the game where the step begins; returns the point to click.
  std::function<std::array<int32_t, 2>()> Prepare;
  std::vector<CueExpectation> Cues;
};

class ScreenAndCuesTest : public app_test::GameTest {
 protected:
  // The flag must be set before GameTest::SetUp, which already presents the form: Shown then holds
  // the title picture even if the first click draws nothing. Noting starts afterwards, when form
  // creation and its cue are over.
  void SetUp() override {
    screen_.KeepsWhatItShows = true;
    GameTest::SetUp();
    NoteMoments();
  }

  std::array<int32_t, 2> CentreOf(int32_t column, int32_t row) {
    return {100 * column - 40, 100 * row - 40};
  }
};

constexpr uint32_t Async = sound::SND_ASYNC;
constexpr uint32_t Sync = sound::SND_SYNC;

TEST_F(ScreenAndCuesTest, EachClickIsShownOnceAfterItsHandlersReturnedAndItsCuesSoundInPlace) {
  // The plain move clicks in the gap's own column, one row further and wrapping round: row 2 gives
  // 3, row 4 gives 1. It is therefore never the gap itself, and a tile always slides.
  const Step steps[] = {
      {"Start on the title screen",
       [&] { return CentreOf(5, 1); },
       {{{"M1WAVE", Async}, Held::BeforeTheClick}}},
      {"a move",
       [&] { return CentreOf(Puzzle().GapColumn, Puzzle().GapRow % 4 + 1); },
       {{{"BLACKWAVE", Async}, Held::AfterTheClick}}},
      {"a click on the gap", [&] { return CentreOf(Puzzle().GapColumn, Puzzle().GapRow); }, {}},
      {"the winning move",
       [&] {
         // Layout 1 has its gap at (4, 4). The slide takes it to (4, 3), and clicking the returned
         // cell (4, 4) brings it back and wins.
         const auto [column, row] = OneMoveFromLayout(1, 4, 3);
         return CentreOf(column, row);
       },
       {{{"WHITEWAVE", Sync}, Held::AfterTheClick}, {{"BLACKWAVE", Async}, Held::AfterTheClick}}},
      {"a tile after completion", [&] { return CentreOf(1, 1); }, {}},
      {"Start after completion",
       [&] { return CentreOf(5, 1); },
       {{{"M1WAVE", Async}, Held::BeforeTheClick}}},
      {"End", [&] { return CentreOf(5, 4); }, {{{"M0WAVE", Sync}, Held::BeforeTheClick}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    const auto [x, y] = step.Prepare();
    // The snapshots and the cleared moments come after Prepare, so whatever it changed or sounded
    // counts as before the click.
    const Pixels pictureBefore = app_test::PixelsOf(*form_);
    const core::Grid boardBefore = Puzzle().Board;
    const int presentsBefore = screen_.Presents;
    moments_.clear();
    clock_.Now += 0.001;
    ClickAt(x, y);
    const Pixels pictureAfter = app_test::PixelsOf(*form_);

    // This must stop the test on a mismatch, since the loop indexes Moments() by the expected
    // count. For a step without cues it is the whole check that the click stayed silent.
    ASSERT_EQ(Moments().size(), step.Cues.size());
    for (size_t i = 0; i < step.Cues.size(); ++i) {
      const CueMoment& moment = Moments()[i];
      const CueExpectation& expected = step.Cues[i];
      SCOPED_TRACE(expected.Sound.Name);
      EXPECT_EQ(moment.Sound, expected.Sound);
      const bool before = expected.State == Held::BeforeTheClick;
      EXPECT_EQ(moment.Picture, before ? pictureBefore : pictureAfter) << "the picture";
      EXPECT_EQ(moment.Board, before ? boardBefore : Puzzle().Board) << "the board";
      EXPECT_EQ(moment.Presents, presentsBefore) << "nothing is shown while a handler runs";
    }
    // Once the handlers have returned the screen shows what they drew, once.
    const bool drawn = pictureAfter != pictureBefore;
    EXPECT_EQ(screen_.Presents, presentsBefore + (drawn ? 1 : 0));
    // This holds for a click that draws nothing too, because Shown keeps the picture of the last
    // presentation.
    EXPECT_EQ(screen_.Shown, pictureAfter);
  }
  EXPECT_TRUE(form_->CloseRequested());
}

TEST_F(ScreenAndCuesTest, AtTheChimeTheEndTimeIsTakenAndTheGameEndsAfterIt) {
  ClickAt(450, 50);
  // Layout 3 has its gap at (4, 1). Sliding it to (1, 1) shifts three tiles along row 1, and the
  // click on (4, 1) shifts them back.
  const auto [column, row] = OneMoveFromLayout(3, 1, 1);
  moments_.clear();
  // The clock stood at 0.5 until now, so an EndTime of 0.75 can only come from the winning click.
  clock_.Now = 0.75;
  ClickAt(100 * column - 40, 100 * row - 40);
  ASSERT_EQ(Moments().size(), 2u);
  const CueMoment& chime = Moments()[0];
  ASSERT_EQ(chime.Sound, (Cue{"WHITEWAVE", Sync}));
  EXPECT_EQ(chime.EndTime, 0.75) << "taken before the overlay is drawn";
  // The game still counts as running at the chime and no longer at the move cue, so it ends
  // between the two.
  EXPECT_TRUE(chime.GameRunning);
  EXPECT_FALSE(Moments()[1].GameRunning);
}

}  // namespace
