// The track's hand-over between the game's thread and the audio device's thread.
#include "platform/sound/playback_track.h"

#include <algorithm>
#include <thread>

namespace sound {

uint64_t PlaybackTrack::Replace(std::shared_ptr<const DeviceSamples> samples) {
  const std::lock_guard lock(mutex_);
  samples_ = std::move(samples);
  position_ = 0;
  return ++ticket_;
}

void PlaybackTrack::Clear() {
  const std::lock_guard lock(mutex_);
  samples_.reset();
  position_ = 0;
}

void PlaybackTrack::Fill(std::span<int16_t> buffer, Clock::time_point now) {
  size_t copied = 0;
  {
    const std::lock_guard lock(mutex_);
    if (samples_) {
      copied = std::min(buffer.size(), samples_->size() - position_);
      std::copy_n(samples_->begin() + static_cast<std::ptrdiff_t>(position_), copied,
                  buffer.begin());
      position_ += copied;
      if (position_ == samples_->size()) {
        samples_.reset();
        endedTicket_ = ticket_;
        heardAt_ = now + latency_ + DurationOf(copied);
        ended_.notify_all();
      }
    }
  }
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(copied), buffer.end(), int16_t{0});
}

bool PlaybackTrack::WaitUntilHeard(uint64_t ticket, Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  if (!ended_.wait_until(lock, deadline,
                         [&] { return endedTicket_ == ticket || ticket_ != ticket; })) {
    return false;
  }
  if (endedTicket_ != ticket) return false;
  const Clock::time_point heardAt = heardAt_;
  lock.unlock();
  std::this_thread::sleep_until(std::min(heardAt, deadline));
  return true;
}

bool PlaybackTrack::Playing() const {
  const std::lock_guard lock(mutex_);
  return samples_ != nullptr;
}

}  // namespace sound
