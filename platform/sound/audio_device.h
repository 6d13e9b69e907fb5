// What the cue player needs of an audio device: SDL's, or a stand-in in tests.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/sound/device_samples.h"

namespace sound {

class AudioDevice {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~AudioDevice() = default;
  // Opens the device and starts it on silence; false when there is none (see WhyNotOpen).
  virtual bool Open() = 0;
  virtual std::string WhyNotOpen() const = 0;
  // Closes the device and lets go of everything the audio library keeps awake for it.
  virtual void Close() = 0;
  // The open device has stopped for good, as when its sound server went away.
  virtual bool Lost() const = 0;
  // Cuts off what plays: the sound starts in the next buffer the device takes.
  virtual void Play(std::shared_ptr<const DeviceSamples> samples) = 0;
  // When the sound's last sample will have been heard, once the device has taken it.
  virtual std::optional<Clock::time_point> EndHeardAt() const = 0;
};

}  // namespace sound
