// The device's lead over the ear, from the samples it has taken and the time since it began.
#include "platform/sound/device_pace.h"

#include <algorithm>

#include "platform/sound/device_samples.h"

namespace sound {

DevicePace::Clock::duration DevicePace::Take(size_t samples, Clock::time_point now) {
  if (!emptyAt_) emptyAt_ = now;
  Clock::duration ahead = DurationOf(taken_) - (now - *emptyAt_);
  // Behind real time, the device started late or ran dry: it plays on from empty, and its lead
  // counts from there. Counted from its first request, every later lead would come out short.
  if (ahead < Clock::duration::zero()) {
    emptyAt_ = now - DurationOf(taken_);
    ahead = Clock::duration::zero();
  }
  taken_ += samples;
  if (ahead > kMostARealDeviceHolds) realTime_ = false;
  held_ = std::max(held_, ahead);
  return realTime_ ? held_ : Clock::duration::zero();
}

}  // namespace sound
