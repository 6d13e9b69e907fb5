// Click recognition: the pending click of a press, honoured by a release inside the control.
#include "platform/forms/click_recognizer.h"

namespace forms {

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

}  // namespace forms
