// Click recognition and the pointer's road to a form's image: moves, capture, clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/pointer_input.h"
#include "platform/forms/pointer_input.h"

namespace forms {
namespace {

// Drives click recognition at two levels. The table cases feed a ClickRecognizer alone: each Step
// becomes one Press or Release call, and the releases that report a click are added up. The
// PointerRoad tests go through a loaded form instead: PointerInput takes moves, presses and
// releases in form coordinates, and the form's handlers append a line to Calls for whatever
// reaches the image. Comparing the whole of Calls checks the order of events as well as their
// number, and shows events that should not have come.
enum class Step {
  PressInside,
  PressOutside,
  DoubleClickPress,
  TripleClickPress,
  ReleaseInside,
  ReleaseOutside
};

struct ClickCase {
  const char* Name;
  std::vector<Step> Steps;
  int Clicks;
};

class ClickRecognition : public testing::TestWithParam<ClickCase> {};

// Adding the comparison's bool counts one for each release that is a click. Each sequence in the
// table ends with a release, so the recognizer must hold no capture at the end, whether or not
// that release clicked.
TEST_P(ClickRecognition, CountsTheClicks) {
  ClickRecognizer recognizer;
  int clicks = 0;
  for (Step step : GetParam().Steps) {
    switch (step) {
      case Step::PressInside:
        recognizer.Press(PointerPlace::Inside, 1);
        break;
      case Step::PressOutside:
        recognizer.Press(PointerPlace::Outside, 1);
        break;
      case Step::DoubleClickPress:
        recognizer.Press(PointerPlace::Inside, 2);
        break;
      case Step::TripleClickPress:
        recognizer.Press(PointerPlace::Inside, 3);
        break;
      case Step::ReleaseInside:
        clicks += recognizer.Release(PointerPlace::Inside) == ClickOutcome::Click;
        break;
      case Step::ReleaseOutside:
        clicks += recognizer.Release(PointerPlace::Outside) == ClickOutcome::Click;
        break;
    }
  }
  EXPECT_EQ(clicks, GetParam().Clicks);
  EXPECT_FALSE(recognizer.Captured());
}

using enum Step;
// A press with a count of 2 gives no click at its release, while a count of 3 gives one again. So
// press, release, double, release, triple, release makes 1 + 0 + 1 = 2 clicks.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickRecognition,
    testing::Values(
        ClickCase{"InsideInside", {PressInside, ReleaseInside}, 1},
        ClickCase{"InsideOutside", {PressInside, ReleaseOutside}, 0},
        ClickCase{"OutsideInside", {PressOutside, ReleaseInside}, 0},
        ClickCase{"ReleaseWithoutPress", {ReleaseInside}, 0},
        ClickCase{"DoubleClick", {PressInside, ReleaseInside, DoubleClickPress, ReleaseInside}, 1},
        ClickCase{"TripleClick",
                  {PressInside, ReleaseInside, DoubleClickPress, ReleaseInside, TripleClickPress,
                   ReleaseInside},
                  2},
        ClickCase{
            "OutsideThenInside", {PressInside, ReleaseOutside, PressInside, ReleaseInside}, 1}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.Name; });

// Capture depends on where the press lands, not on its count: the press with a count of 2 captures
// although its release would be no click. A release outside still ends the capture.
TEST(ClickRecognition, CapturesFromAPressInsideUntilTheRelease) {
  ClickRecognizer recognizer;
  recognizer.Press(PointerPlace::Outside, 1);
  EXPECT_FALSE(recognizer.Captured());
  recognizer.Press(PointerPlace::Inside, 2);
  EXPECT_TRUE(recognizer.Captured());
  recognizer.Release(PointerPlace::Outside);
  EXPECT_FALSE(recognizer.Captured());
}

// A form of one image at (10, 20), 100 x 50, recording what its handlers receive.
class PointerRoad : public testing::Test {
 protected:
  class TPointerForm : public TForm {
   public:
    std::vector<std::string> Calls;
    std::vector<PublishedField> PublishedFields() override { return {}; }
    std::vector<PublishedMethod> PublishedMethods() override {
      return {{"Click", TNotifyEvent([this](TObject*) { Calls.push_back("click"); })},
              {"Move", TMouseMoveEvent([this](TObject*, TShiftState shift, int32_t x, int32_t y) {
                 Calls.push_back("move " + std::to_string(x) + "," + std::to_string(y) +
                                 (shift.Left ? " left" : ""));
               })}};
    }
  };

  // The description names no OnCreate handler, so Calls is still empty when a test begins.
  void SetUp() override {
    form.Load(
        "object F: TPointerForm\n  ClientWidth = 200\n  ClientHeight = 100\n"
        "  object Image1: TImage\n    Left = 10\n    Top = 20\n    Width = 100\n    Height = 50\n"
        "    Cursor = crHandPoint\n    OnClick = Click\n    OnMouseMove = Move\n  end\nend");
  }

  // Must stay declared before pointer, which is constructed from it. The form is loaded only
  // later, in SetUp.
  TPointerForm form;
  PointerInput pointer{form};
  TShiftState none;
  TShiftState left{.Left = true};
};

// The image spans x 10 to 109 and y 20 to 69. Its last pixel (109, 69) arrives as (99, 49), while
// (110, 69) is one column too far and records nothing.
TEST_F(PointerRoad, MovesReachTheImageInItsOwnCoordinates) {
  pointer.Move({10, 20}, none);
  pointer.Move({109, 69}, none);
  pointer.Move({110, 69}, none);
  pointer.Move({5, 5}, none);
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"move 0,0", "move 99,49"}));
  EXPECT_EQ(pointer.CursorAt({50, 30}), TCursor::crHandPoint);
  EXPECT_EQ(pointer.CursorAt({5, 5}), TCursor::crDefault);
}

TEST_F(PointerRoad, APressWhereNoMoveWasReportedIsPrecededByAMove) {
  pointer.Move({30, 30}, none);
  pointer.LeftPress({40, 40}, 1, none);
  pointer.LeftRelease({40, 40}, none);
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"move 20,10", "move 30,20", "click"}));
}

// While captured, the image gets positions beyond its bounds, still relative to its corner: (-40,
// 300) becomes -40 - 10 = -50 and 300 - 20 = 280. The release at the last reported position adds
// no further move.
TEST_F(PointerRoad, TheCapturedImageFollowsThePointerOutsideAndClicksBackInside) {
  pointer.Move({30, 30}, none);
  pointer.LeftPress({30, 30}, 1, none);
  EXPECT_TRUE(pointer.Captured());
  pointer.Move({-40, 300}, left);
  pointer.Move({60, 40}, left);
  pointer.LeftRelease({60, 40}, none);
  EXPECT_FALSE(pointer.Captured());
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"move 20,10", "move -50,280 left",
                                                  "move 50,20 left", "click"}));
}

// The release comes at a place no move reported, so the captured image first gets a move to 150 -
// 10 = 140. It has no " left" because the shift state passed in is none.
TEST_F(PointerRoad, AReleaseOutsideTheImageClicksNothing) {
  pointer.LeftPress({30, 30}, 1, none);
  pointer.LeftRelease({150, 30}, none);
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"move 20,10", "move 140,10"}));
}

// The release still brings the image a move, but without a press on the image there is no click.
TEST_F(PointerRoad, APressBesideTheImageThenAReleaseOnItClicksNothing) {
  pointer.LeftPress({150, 30}, 1, none);
  EXPECT_FALSE(pointer.Captured());
  pointer.LeftRelease({30, 30}, none);
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"move 20,10"}));
}

// The pointer stays at one place throughout, so only the first press brings a move.
TEST_F(PointerRoad, ADoubleClickClicksOnce) {
  pointer.LeftPress({30, 30}, 1, none);
  pointer.LeftRelease({30, 30}, none);
  pointer.LeftPress({30, 30}, 2, none);
  pointer.LeftRelease({30, 30}, none);
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"move 20,10", "click"}));
}

TEST_F(PointerRoad, AHiddenImageTakesNothing) {
  // The cast to a reference throws if the first component is not a TImage, so the test cannot pass
  // by hiding something else.
  dynamic_cast<TImage&>(*form.Components().front()).SetVisible(false);
  pointer.LeftPress({30, 30}, 1, none);
  pointer.LeftRelease({30, 30}, none);
  EXPECT_TRUE(form.Calls.empty());
}

}  // namespace
}  // namespace forms
