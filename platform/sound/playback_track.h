// The one sound the device plays: filled into the device's buffers, replaced by the next cue.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "platform/sound/device_samples.h"

namespace sound {

// Fill runs on the audio device's thread, the rest on the game's; one mutex guards both sides and
// is never held while SDL is called, so it cannot deadlock with SDL's own device lock.
class PlaybackTrack {
 public:
  using Clock = std::chrono::steady_clock;

  // latency: from the moment Fill hands over a buffer until its first sample is heard.
  explicit PlaybackTrack(Clock::duration latency) : latency_(latency) {}

  // Cuts off what plays: the next buffer filled starts the new sound. Returns its ticket.
  uint64_t Replace(std::shared_ptr<const DeviceSamples> samples);
  // Stops whatever plays; the device gets silence.
  void Clear();

  // Copies the next samples of the sound into the buffer, silence after its end.
  void Fill(std::span<int16_t> buffer, Clock::time_point now);

  // Returns once the ticket's last sample has been heard (true), or false when the sound was
  // replaced or the deadline came first.
  bool WaitUntilHeard(uint64_t ticket, Clock::time_point deadline);
  // Whether a sound still has samples to hand to the device.
  bool Playing() const;

 private:
  const Clock::duration latency_;
  mutable std::mutex mutex_;
  std::condition_variable ended_;
  std::shared_ptr<const DeviceSamples> samples_;
  size_t position_ = 0;
  uint64_t ticket_ = 0;
  uint64_t endedTicket_ = 0;     // the last ticket whose last sample has gone to the device
  Clock::time_point heardAt_{};  // when that last sample will have been heard
};

}  // namespace sound
