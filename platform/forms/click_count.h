// Counting the presses of a double or triple click where no library counts them.
#pragma once

#include <cstdint>

#include "platform/forms/placement.h"

namespace forms {

// SDL's rule: a press within 500 ms of the one before and no more than 32 pixels from it a side
// adds to the count; any other starts it again at one.
class ClickCount {
 public:
  static constexpr uint32_t kDoubleClickMilliseconds = 500;
  static constexpr int kDoubleClickRadius = 32;

  // The count of the press at `milliseconds` (the input device's clock) and `position`.
  int Press(uint32_t milliseconds, ScreenPoint position);
  // The count of the last press, which its release reports too.
  int Last() const { return count_; }

 private:
  int count_ = 0;
  uint32_t lastPress_ = 0;
  ScreenPoint lastPosition_;
};

}  // namespace forms
