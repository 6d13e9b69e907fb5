// The pointer's road to a form's images: moves, the capture between press and release, clicks.
#pragma once

#include <optional>

#include "platform/forms/click_recognizer.h"
#include "platform/forms/form.h"
#include "platform/forms/placement.h"

namespace forms {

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
