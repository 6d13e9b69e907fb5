// Pointer events delivered to the image under the pointer, or to the one that holds the capture.
#include "platform/forms/pointer_input.h"

#include "platform/forms/handler_errors.h"

namespace forms {
namespace {

// The left and top edges belong to the control, the right and bottom ones do not, so controls side
// by side never share a pixel.
bool Contains(const TControl& control, ScreenPoint position) {
  return position.X >= control.Left && position.X < control.Left + control.Width &&
         position.Y >= control.Top && position.Y < control.Top + control.Height;
}

}  // namespace

void ClickRecognizer::Press(PointerPlace place, int clickCount) {
  if (place == PointerPlace::Outside) return;
  captured_ = true;
  // The second press of a double click is a double-click message of its own, which marks no click;
  // a third press starts a new pair, as the old system counts them.
  clickPending_ = clickCount % 2 == 1;
}

ClickOutcome ClickRecognizer::Release(PointerPlace place) {
  const bool click = captured_ && clickPending_ && place == PointerPlace::Inside;
  captured_ = false;
  clickPending_ = false;
  return click ? ClickOutcome::Click : ClickOutcome::None;
}

TImage* PointerInput::ImageAt(ScreenPoint position) const {
  TImage* found = nullptr;
  // Later components lie on top of earlier ones.
  for (const auto& component : form_.Components()) {
    auto* image = dynamic_cast<TImage*>(component.get());
    // The loop goes on after a hit, so the last match, the topmost image, is the one returned.
    if (image != nullptr && image->Visible() && Contains(*image, position)) found = image;
  }
  return found;
}

TCursor PointerInput::CursorAt(ScreenPoint position) const {
  // While an image holds the capture its cursor stays, even with the pointer outside it.
  const TImage* image = captured_ != nullptr ? captured_ : ImageAt(position);
  return image != nullptr ? image->Cursor : TCursor::crDefault;
}

void PointerInput::Move(ScreenPoint position, TShiftState shift) {
  // Noted before the handler is looked for, so a place without a handler also counts as reported
  // to MoveTo.
  lastMove_ = position;
  TImage* image = captured_ != nullptr ? captured_ : ImageAt(position);
  if (image == nullptr || !image->OnMouseMove) return;
  // The handler gets the position relative to the image's corner; during a capture it may be
  // negative or beyond the image's size.
  RunHandler(
      [&] { image->OnMouseMove(image, shift, position.X - image->Left, position.Y - image->Top); });
}

void PointerInput::MoveTo(ScreenPoint position, TShiftState shift) {
  // An empty lastMove_ differs from every position, so the first button event is preceded by a
  // move.
  if (lastMove_ != position) Move(position, shift);
}

void PointerInput::LeftPress(ScreenPoint position, int clickCount, TShiftState shift) {
  MoveTo(position, shift);
  // Looked up after the move, because that move's handler has run by now and may have changed
  // which image is visible here.
  TImage* image = ImageAt(position);
  clicks_.Press(image != nullptr ? PointerPlace::Inside : PointerPlace::Outside, clickCount);
  if (clicks_.Captured()) captured_ = image;
}

void PointerInput::LeftRelease(ScreenPoint position, TShiftState shift) {
  MoveTo(position, shift);
  TImage* image = captured_;
  // The capture ends before OnClick runs, so the handler already finds the pointer free.
  captured_ = nullptr;
  // A release with no captured image counts as Outside, as does one beyond the captured image's
  // edges.
  const bool inside = image != nullptr && Contains(*image, position);
  if (clicks_.Release(inside ? PointerPlace::Inside : PointerPlace::Outside) == ClickOutcome::None)
    return;
  if (image->OnClick) RunHandler([&] { image->OnClick(image); });
}

}  // namespace forms
