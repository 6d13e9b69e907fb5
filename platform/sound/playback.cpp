// Decoding with SDL's WAVE loader and converting with SDL's audio converter; the track's hand-over
// between the owner's thread and the device's; the device's lead over the ear.
#include "platform/sound/playback.h"

#include <algorithm>
#include <cstring>

namespace sound {

std::shared_ptr<const DeviceSamples> ToDeviceSamples(std::span<const uint8_t> image) {
  SDL_RWops* stream = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
  SDL_AudioSpec spec{};
  Uint8* decoded = nullptr;
  Uint32 length = 0;
  if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &decoded, &length)) return nullptr;
  SDL_AudioCVT converter;
  if (SDL_BuildAudioCVT(&converter, spec.format, spec.channels, spec.freq, kDeviceFormat, 1,
                        kDeviceRate) < 0) {
    SDL_FreeWAV(decoded);
    return nullptr;
  }
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(converter.len_mult));
  std::memcpy(work.data(), decoded, length);
  SDL_FreeWAV(decoded);
  converter.buf = work.data();
  converter.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&converter) != 0) return nullptr;
  auto samples = std::make_shared<DeviceSamples>(static_cast<size_t>(converter.len_cvt) / 2);
  std::memcpy(samples->data(), work.data(), samples->size() * 2);
  return samples;
}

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
      copied = std::min(buffer.size(), samples_->size() - position_);
      std::copy_n(samples_->begin() + static_cast<std::ptrdiff_t>(position_), copied,
                  buffer.begin());
      position_ += copied;
      if (position_ == samples_->size()) {
        samples_.reset();
        endHeardAt_ = (heardAt + DurationOf(copied)).time_since_epoch().count();
      }
    }
  }
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(copied), buffer.end(), int16_t{0});
}

std::optional<PlaybackTrack::Clock::time_point> PlaybackTrack::EndHeardAt() const {
  const Clock::rep at = endHeardAt_;
  if (at == kNotYet) return std::nullopt;
  return Clock::time_point(Clock::duration(at));
}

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
