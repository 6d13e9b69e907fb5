// How far ahead of the ear the device runs, read from its own pace: what it has asked for beyond
// what real time could have played since it last ran empty.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace sound {

// Told of every buffer the device takes, on the device's thread. A device cannot play a sample
// before it has asked for it, so samples asked for beyond the time since it last ran empty are
// still waiting to be heard: the largest such excess is how much it holds before it plays.
class DevicePace {
 public:
  using Clock = std::chrono::steady_clock;

  // No device that plays in real time holds this much; ALSA's null device, which takes samples as
  // fast as they come and plays nothing, soon runs further ahead.
  static constexpr std::chrono::milliseconds kMostARealDeviceHolds{200};

  // The device takes a buffer of samples now; returns how long until its first sample is heard,
  // none for a device that does not keep to real time.
  Clock::duration Take(size_t samples, Clock::time_point now);

 private:
  std::optional<Clock::time_point> emptyAt_;  // when the device would have played all it took
  size_t taken_ = 0;
  Clock::duration held_{};
  bool realTime_ = true;
};

}  // namespace sound
