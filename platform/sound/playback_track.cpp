// The track's hand-over between the thread that owns the device and the device's own thread.
#include "platform/sound/playback_track.h"

#include <algorithm>

namespace sound {

// Samples, position and end change under one lock, so Fill never pairs a new sound with an old
// position.
void PlaybackTrack::Replace(std::shared_ptr<const DeviceSamples> samples) {
  const std::lock_guard lock(mutex_);
  samples_ = std::move(samples);
  position_ = 0;
  endHeardAt_ = kNotYet;
}

void PlaybackTrack::Clear() { Replace(nullptr); }

void PlaybackTrack::Fill(std::span<int16_t> buffer, Clock::time_point heardAt) {
  size_t copied = 0;
  {
    const std::lock_guard lock(mutex_);
    if (samples_) {
      // With 256-sample buffers, a 600-sample sound is copied as 256, 256 and 88; the last buffer
      // gets 168 zeros.
      copied = std::min(buffer.size(), samples_->size() - position_);
      std::copy_n(samples_->begin() + static_cast<std::ptrdiff_t>(position_), copied,
                  buffer.begin());
      position_ += copied;
      if (position_ == samples_->size()) {
        // Dropping the sound here records its end once; later calls write silence and leave that
        // moment alone.
        samples_.reset();
        endHeardAt_ = (heardAt + DurationOf(copied)).time_since_epoch().count();
      }
    }
  }
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(copied), buffer.end(), int16_t{0});
}

std::optional<PlaybackTrack::Clock::time_point> PlaybackTrack::EndHeardAt() const {
  // Read once, so the value tested is the one returned even if Fill stores a new one meanwhile.
  const Clock::rep at = endHeardAt_;
  if (at == kNotYet) return std::nullopt;
  return Clock::time_point(Clock::duration(at));
}

}  // namespace sound
