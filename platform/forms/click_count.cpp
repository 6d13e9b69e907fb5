// SDL's double-click counting, for pointer events that do not come through SDL.
#include "platform/forms/click_count.h"

#include <algorithm>
#include <cstdlib>

namespace forms {

int ClickCount::Press(uint32_t milliseconds, ScreenPoint position) {
  // Unsigned subtraction keeps the rule across the clock's wrap.
  const bool soon = count_ > 0 && milliseconds - lastPress_ < kDoubleClickMilliseconds;
  const bool near = std::abs(position.X - lastPosition_.X) <= kDoubleClickRadius &&
                    std::abs(position.Y - lastPosition_.Y) <= kDoubleClickRadius;
  count_ = soon && near ? std::min(count_ + 1, 255) : 1;
  lastPress_ = milliseconds;
  lastPosition_ = position;
  return count_;
}

}  // namespace forms
