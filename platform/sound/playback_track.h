// The one sound the device plays: filled into the device's buffers, replaced by the next cue.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "platform/sound/device_samples.h"

namespace sound {

// Fill runs on the audio device's thread, the rest on the thread that owns the device; the mutex
// is never held while SDL is called, so it cannot deadlock with SDL's own device lock. The owner
// asks for the end's moment often while a cue waits: that read takes no lock, so the device's
// thread never waits for an owner that a busy machine has put aside.
class PlaybackTrack {
 public:
  using Clock = std::chrono::steady_clock;

  // Cuts off what plays: the next buffer filled starts the new sound.
  void Replace(std::shared_ptr<const DeviceSamples> samples);
  // Stops whatever plays; the device gets silence.
  void Clear();

  // Copies the next samples of the sound into the buffer, silence after its end. heardAt: when
  // the buffer's first sample will be heard.
  void Fill(std::span<int16_t> buffer, Clock::time_point heardAt);

  // When the sound's last sample will have been heard, once it has gone to the device.
  std::optional<Clock::time_point> EndHeardAt() const;

 private:
  std::mutex mutex_;
  std::shared_ptr<const DeviceSamples> samples_;
  size_t position_ = 0;
  // The moment since the clock's epoch; kNotYet until the sound's end has gone to the device.
  static constexpr Clock::rep kNotYet = -1;
  std::atomic<Clock::rep> endHeardAt_ = kNotYet;
};

}  // namespace sound
