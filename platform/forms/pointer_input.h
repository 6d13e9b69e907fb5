// The pointer's road to a form's images: moves, the capture between press and release, and the
// old framework's click (a left press over a control and a release over it, double clicks aside).
#pragma once

#include <optional>

#include "platform/forms/form.h"
#include "platform/forms/placement.h"

namespace forms {

enum class PointerPlace { Inside, Outside };
enum class ClickOutcome { None, Click };

// Whether a press and the release after it make a click.
class ClickRecognizer {
 public:
  // A left press; clickCount is the system's count of quick presses at one spot (2: a double
  // click).
  void Press(PointerPlace place, int clickCount);
  // The left release, which always ends the capture.
  ClickOutcome Release(PointerPlace place);
  // Whether the control holds the pointer capture between its press and release.
  bool Captured() const { return captured_; }

 private:
  bool captured_ = false;
  bool clickPending_ = false;
};

class PointerInput {
 public:
  explicit PointerInput(TForm& form) : form_(form) {}

  // Positions are in the form's client coordinates and may lie outside it while captured.
  void Move(ScreenPoint position, TShiftState shift);
  void LeftPress(ScreenPoint position, int clickCount, TShiftState shift);
  void LeftRelease(ScreenPoint position, TShiftState shift);

  // Whether an image holds the capture, so moves outside the window must still arrive.
  bool Captured() const { return captured_ != nullptr; }
  TCursor CursorAt(ScreenPoint position) const;

 private:
  TImage* ImageAt(ScreenPoint position) const;
  // A button event at a place no move has reported yet is preceded by a move there.
  void MoveTo(ScreenPoint position, TShiftState shift);

  TForm& form_;
  ClickRecognizer clicks_;
  TImage* captured_ = nullptr;
  std::optional<ScreenPoint> lastMove_;
};

}  // namespace forms
