// What the audio device plays: the wave images in its one format, the track its buffers are filled
// from, and its pace, which tells when a sound's end is heard.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace sound {

// A high rate with a short buffer keeps the time from a call to the sound small on servers that
// hold a buffer of their own; SDL converts the 8000 Hz images to it once, before they play.
inline constexpr int kDeviceRate = 48000;
inline constexpr SDL_AudioFormat kDeviceFormat = AUDIO_S16SYS;
inline constexpr Uint16 kDeviceBufferSamples = 256;

using DeviceSamples = std::vector<int16_t>;

// The image's samples in the device format; nullptr when SDL cannot read the image.
std::shared_ptr<const DeviceSamples> ToDeviceSamples(std::span<const uint8_t> image);

constexpr std::chrono::microseconds DurationOf(size_t samples) {
  return std::chrono::microseconds(samples * 1'000'000 / kDeviceRate);
}

// The one sound the device plays, replaced by the next cue. Fill runs on the audio device's
// thread, the rest on the thread that owns the device; the mutex is never held while SDL is
// called, so it cannot deadlock with SDL's own device lock. The owner asks for the end's moment
// often while a cue waits: that read takes no lock, so the device's thread never waits for an
// owner that a busy machine has put aside.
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

// How far ahead of the ear the device runs, read from its own pace: what it has asked for beyond
// what real time could have played since it last ran empty. Told of every buffer the device takes,
// on the device's thread. A device cannot play a sample before it has asked for it, so samples
// asked for beyond the time since it last ran empty are still waiting to be heard: the largest
// such excess is how much it holds before it plays.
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
