// The device's lead over the ear, from the samples it has taken and the time since it began.
#include "platform/sound/device_pace.h"

#include <algorithm>

#include "platform/sound/device_samples.h"

namespace sound {

DevicePace::Clock::duration DevicePace::Take(size_t samples, Clock::time_point now) {
  if (!firstRequest_) firstRequest_ = now;
  const Clock::duration ahead = DurationOf(taken_) - (now - *firstRequest_);
  held_ = std::clamp<Clock::duration>(ahead, held_, kMostHeld);
  taken_ += samples;
  return held_;
}

}  // namespace sound
