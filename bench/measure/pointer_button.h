// The pointer's left button pressed and released through XTest on a connection of its own, so the
// moment the X server has taken the release is known to the measuring program.
#pragma once

#include <string>

#include "process.h"
#include "x_client.h"

namespace measure {

class PointerButton {
 public:
  explicit PointerButton(const std::string& display);
  PointerButton(const PointerButton&) = delete;
  PointerButton& operator=(const PointerButton&) = delete;

  bool Connected() const { return x_.Connected(); }
  // Moves the pointer onto the screen point, from the pixel beside it so a program sees a move,
  // and presses the button there.
  void PressAt(int x, int y);
  // Releases the button; the moment the server had taken the release.
  e2e::Clock::time_point Release();

 private:
  e2e::XClient x_;
};

}  // namespace measure
