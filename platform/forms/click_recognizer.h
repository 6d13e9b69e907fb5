// The old framework's click: a left press over a control and a release over it, double clicks
// aside.
#pragma once

namespace forms {

enum class PointerPlace { Inside, Outside };
enum class ClickOutcome { None, Click };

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

}  // namespace forms
