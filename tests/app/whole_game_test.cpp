// Whole games through clicks alone: a scramble undone move by move, and a long random session.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/scramble.h"
#include "form1_fixture.h"

namespace {

using app_test::Cue;
using app_test::IsPlayableBoard;

constexpr Cue MoveCue{"BLACKWAVE", sound::SND_ASYNC};
constexpr Cue StartCue{"M1WAVE", sound::SND_ASYNC};

// Passes the seeded generator's draws through and keeps them.
class RecordingSource : public rtl::RandomSource {
 public:
  explicit RecordingSource(uint64_t seed) : inner_(rtl::SeededRandom(seed)) {}
  void Randomize() override { inner_.Randomize(); }
  int32_t Below(int32_t bound) override {
    Draws.push_back(inner_.Below(bound));
    return Draws.back();
  }
  std::vector<int32_t> Draws;

 private:
  // Refers to the source SeededRandom hands out; this class does not own it.
  rtl::RandomSource& inner_;
};

using Cell = std::array<int32_t, 2>;

// Scrambles a copy from the reset layout with the recorded draws, noting where the gap stood
// before each move and where it ended.
std::vector<Cell> GapPathOfScramble(core::Puzzle copy, const std::vector<int32_t>& draws,
                                    core::Grid& scrambled) {
  // The puzzle is passed by value, so the game's own board stays as it is. ScanBoard records the
  // gap, which the path reads from the first draw on.
  core::ResetBoard(copy);
  core::ScanBoard(copy);
  std::vector<Cell> path;
  size_t next = 0;
  core::Scramble(copy, [&](int32_t) {
    const Cell gap = {copy.GapColumn, copy.GapRow};
    // A draw naming the gap's own coordinate moves nothing, so the next draw finds the gap unmoved
    // and adds no cell. From (4, 4), a drawn 3 names row 4 and is passed over; a drawn 1 then
    // moves the gap to (4, 2), noted at the following draw.
    if (path.empty() || path.back() != gap) path.push_back(gap);
    // at() throws if the replay asks for more draws than the game made.
    return draws.at(next++);
  });
  // No draw follows the last move, so its cell has to be added here.
  path.push_back({copy.GapColumn, copy.GapRow});
  scrambled = copy.Board;
  return path;
}

class WholeGameTest : public app_test::GameTest {
 protected:
  // How many pixels of the picture have exactly this colour.
  int CountOfColour(graphics::TColor colour) {
    // Needs a picture to exist; the fixture's form has drawn its title screen by then.
    const graphics::TBitmap& picture = *form_->Image1->Picture();
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) count += picture.Pixel(x, y) == colour;
    return count;
  }
};

// The rosette's lobe tips and the congratulation's brown, which no board picture uses.
constexpr graphics::TColor LobeTipColour = 0x88A8C5;
constexpr graphics::TColor CongratulationColour = 0x3E5E7B;

TEST_F(WholeGameTest, UndoingTheScrambleByClicksWinsTheGame) {
  RecordingSource source(Seed);
  rtl::SetRandomSource(source);
  clock_.Now = 0.5;
  ClickStart();
  core::Grid scrambled;
  const std::vector<Cell> path = GapPathOfScramble(Puzzle(), source.Draws, scrambled);
  ASSERT_EQ(scrambled, Puzzle().Board) << "the replay follows the game's scramble";
  // 200 moves give 201 gap positions, counting the start; a second block would make it 401.
  ASSERT_EQ(path.size(), 201u) << "one block of 200 moves";
  // Drops the Start cue, so the cue indexes below count from the first undoing click.
  recorder_.Clear();
  clock_.Now = 0.625;

  // The gap already stands on the path's last cell, so the loop begins one before it: step runs
  // from 199 down to 0, which is 200 clicks. Each clicked cell shares a row or column with the
  // gap, because one scramble move joined them.
  for (size_t step = path.size() - 1; step-- > 0;) {
    ASSERT_TRUE(form_->GameRunning) << "won early, " << step + 1 << " moves before the end";
    if (step == 0) {
      EXPECT_EQ(CountOfColour(LobeTipColour), 0) << "no overlay before the winning move";
      EXPECT_EQ(CountOfColour(CongratulationColour), 0);
    }
    ClickCell(path[step][0], path[step][1]);
  }
  EXPECT_GT(CountOfColour(LobeTipColour), 0) << "the rosette is on the picture";
  EXPECT_GT(CountOfColour(CongratulationColour), 100) << "the congratulation is on the picture";

  EXPECT_EQ(Puzzle().Board, Puzzle().WinPatterns[1]);
  EXPECT_FALSE(form_->GameRunning);
  EXPECT_EQ(form_->EndTime, 0.625);
  // Each of the 200 clicks gives a move cue, and the last one gives the chime just before its own:
  // index 198 belongs to click 199, and 199 and 200 to the winning click.
  ASSERT_EQ(Cues().size(), 201u);
  EXPECT_EQ(std::count(Cues().begin(), Cues().end(), MoveCue), 200);
  EXPECT_EQ(Cues()[198], MoveCue);
  EXPECT_EQ(Cues()[199], (Cue{"WHITEWAVE", sound::SND_SYNC}));
  EXPECT_EQ(Cues()[200], MoveCue);
}

TEST_F(WholeGameTest, ALongRandomSessionKeepsTheBoardPlayable) {
  std::mt19937 engine(77);
  std::uniform_int_distribution<int32_t> anyX(0, 519), anyY(0, 419);
  int starts = 0, moves = 0;
  for (int click = 0; click < 20000; ++click) {
    const int32_t x = anyX(engine), y = anyY(engine);
    // Cell n takes 100n - 90 to 100n + 9 on either axis: column 5 is 410 to 509 and row 4 is 310
    // to 409. Row 1 also takes the strip above it, so Start below has no lower bound for y.
    const bool end = x >= 410 && x <= 509 && y >= 310 && y <= 409;
    if (end) continue;  // End would close the window
    const bool start = x >= 410 && x <= 509 && y <= 109;
    const core::Grid before = Puzzle().Board;
    const bool wasRunning = form_->GameRunning;
    recorder_.Clear();
    ClickAt(x, y);
    SCOPED_TRACE("click " + std::to_string(click) + " at (" + std::to_string(x) + ", " +
                 std::to_string(y) + ")");
    if (start) {
      ++starts;
      ASSERT_EQ(Cues(), std::vector<Cue>{StartCue});
      ASSERT_TRUE(form_->GameRunning);
    } else if (Puzzle().Board != before) {
      ++moves;
      // Tiles move only in a running game. The flag was read before the click because a winning
      // move clears it.
      ASSERT_TRUE(wasRunning);
      ASSERT_FALSE(Cues().empty());
      // Only the last cue is compared, since a winning move sounds the chime first.
      ASSERT_EQ(Cues().back(), MoveCue);
    } else {
      ASSERT_TRUE(Cues().empty());
    }
    if (starts > 0) {
      // This must precede ScanBoard, which records the gap anew and would hide a wrong position
      // left by the click. The line after it checks that no running game stands on a winning
      // layout.
      ASSERT_TRUE(IsPlayableBoard(Puzzle()));
      ASSERT_TRUE(!form_->GameRunning || !core::ScanBoard(Puzzle()));
    } else {
      ASSERT_EQ(Puzzle().Board, core::Grid{});
    }
  }
  EXPECT_GT(starts, 100);
  EXPECT_GT(moves, 1000);
  EXPECT_FALSE(form_->CloseRequested());
}

}  // namespace
