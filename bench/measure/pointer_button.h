// The pointer's left button pressed and released through XTest on a connection of its own, so the
// moment the X server has taken the release is known to the measuring program.
#pragma once

#include <string>

#include "process.h"

struct _XDisplay;

namespace measure {

class PointerButton {
 public:
  explicit PointerButton(const std::string& display);
  PointerButton(const PointerButton&) = delete;
  PointerButton& operator=(const PointerButton&) = delete;
  ~PointerButton();

  bool Connected() const { return display_ != nullptr; }
  // Moves the pointer onto the screen point, from the pixel beside it so a program sees a move,
  // and presses the button there.
  void PressAt(int x, int y);
  // Releases the button; the moment the server had taken the release.
  e2e::Clock::time_point Release();

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace measure
