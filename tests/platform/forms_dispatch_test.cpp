// The window's events through the form's handlers to the screen: what is shown, and when the
// pointer is captured and let go.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/event_dispatch.h"
#include "platform/forms/scaling.h"
#include "tests/platform/left_button_event.h"

namespace forms {
namespace {

// A screen that notes what it is asked to do, in order.
class ScreenLog : public Screen {
 public:
  void Present(TForm& form) override {
    Calls.push_back("present");
    MarkImagesShown(form);
  }
  void PresentChanges(TForm& form) override {
    Calls.push_back("show changes");
    MarkImagesShown(form);
  }
  void SetCursor(TCursor) override {}
  void CapturePointer(bool captured) override { Calls.push_back(captured ? "capture" : "let go"); }

  std::vector<std::string> Calls;
};

// A form of one image at (10, 20), 100 x 50, whose click draws on it.
class TDrawingForm : public TForm {
 public:
  std::vector<PublishedField> PublishedFields() override { return {}; }
  std::vector<PublishedMethod> PublishedMethods() override {
    return {{"Click", TNotifyEvent([this](TObject*) {
               dynamic_cast<TImage&>(*Components().front()).Canvas().Rectangle(0, 0, 10, 10);
             })}};
  }
};

void LoadImageAt10And20(TDrawingForm& form) {
  form.Load(
      "object F: TDrawingForm\n  ClientWidth = 200\n  ClientHeight = 100\n"
      "  object Image1: TImage\n    Left = 10\n    Top = 20\n    Width = 100\n    Height = 50\n"
      "    OnClick = Click\n  end\nend");
}

struct PressRelease {
  const char* Name;
  int32_t PressX;
  int32_t ReleaseX;
  std::vector<std::string> AfterPress;
  std::vector<std::string> AfterRelease;
};

void PrintTo(const PressRelease& steps, std::ostream* out) { *out << steps.Name; }

class CaptureAroundAClick : public testing::TestWithParam<PressRelease> {};

TEST_P(CaptureAroundAClick, ThePointerGoesOnlyOnceTheClicksPictureIsOut) {
  TDrawingForm form;
  LoadImageAt10And20(form);
  ScreenLog screen;
  // Told before the form's handlers, wherever the press is: a click and its sound may follow.
  EventDispatch dispatch(form, screen, [&] { screen.Calls.push_back("left press"); });
  const PressRelease& steps = GetParam();
  dispatch.Handle(LeftButtonEvent(SDL_MOUSEBUTTONDOWN, steps.PressX, 30));
  EXPECT_EQ(screen.Calls, steps.AfterPress);
  screen.Calls.clear();
  dispatch.Handle(LeftButtonEvent(SDL_MOUSEBUTTONUP, steps.ReleaseX, 30));
  EXPECT_EQ(screen.Calls, steps.AfterRelease);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaptureAroundAClick,
    testing::Values(
        PressRelease{
            "ClickOnTheImage", 30, 30, {"left press", "capture"}, {"show changes", "let go"}},
        PressRelease{"ReleaseBesideTheImage", 30, 150, {"left press", "capture"}, {"let go"}},
        PressRelease{"PressBesideTheImage", 150, 30, {"left press"}, {"let go"}}),
    [](const testing::TestParamInfo<PressRelease>& info) { return info.param.Name; });

// On a 192-dpi desktop the window shows the image at twice its size: window pixel (219, 60) shows
// client pixel (109, 30), the image's last column, though 219 lies far right of the image.
TEST(ScaledWindow, PressAndReleaseReachTheImageWhereTheWindowShowsIt) {
  TDrawingForm form;
  LoadImageAt10And20(form);
  ScreenLog screen;
  EventDispatch dispatch(form, screen);
  const auto inWindow = [](SDL_EventType type, int x, int y) {
    SDL_Event event = LeftButtonEvent(type, x, y);
    MapPointerToClient(event, Scaling(192));
    return event;
  };
  dispatch.Handle(inWindow(SDL_MOUSEBUTTONDOWN, 180, 60));
  EXPECT_EQ(screen.Calls, std::vector<std::string>{"capture"});
  screen.Calls.clear();
  dispatch.Handle(inWindow(SDL_MOUSEBUTTONUP, 219, 60));
  EXPECT_EQ(screen.Calls, (std::vector<std::string>{"show changes", "let go"}));
}

TEST(LeftPressHook, OtherButtonsAndMovesDoNotRaiseIt) {
  TDrawingForm form;
  form.Load("object F: TDrawingForm\n  ClientWidth = 200\n  ClientHeight = 100\nend");
  ScreenLog screen;
  int presses = 0;
  EventDispatch dispatch(form, screen, [&] { ++presses; });
  SDL_Event right = LeftButtonEvent(SDL_MOUSEBUTTONDOWN, 30, 30);
  right.button.button = SDL_BUTTON_RIGHT;
  dispatch.Handle(right);
  SDL_Event move{};
  move.motion.type = SDL_MOUSEMOTION;
  dispatch.Handle(move);
  EXPECT_EQ(presses, 0);
  dispatch.Handle(LeftButtonEvent(SDL_MOUSEBUTTONDOWN, 30, 30));
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace forms
