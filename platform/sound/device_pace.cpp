// The device's lead over the ear, from the samples it has taken and the time since it began.
#include "platform/sound/device_pace.h"

#include <algorithm>

#include "platform/sound/device_samples.h"

namespace sound {

DevicePace::Clock::duration DevicePace::Take(size_t samples, Clock::time_point now) {
  if (!firstRequest_) firstRequest_ = now;
  const Clock::duration ahead = DurationOf(taken_) - (now - *firstRequest_);
  taken_ += samples;
  if (ahead > kMostARealDeviceHolds) realTime_ = false;
  held_ = std::max(held_, ahead);
  return realTime_ ? held_ : Clock::duration::zero();
}

}  // namespace sound
