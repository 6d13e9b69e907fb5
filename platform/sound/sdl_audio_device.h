// The audio device of SDL: SDL's audio is started with the device and quit with it.
#pragma once

#include <SDL.h>

#include <atomic>
#include <optional>
#include <string>

#include "platform/sound/cue_player.h"
#include "platform/sound/playback.h"

namespace sound {

// Closed, nothing of SDL's audio stays up: its ALSA driver would otherwise wake ten times a second
// to look for new cards, and a sound server's connection would stay.
class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Open() override;
  std::string WhyNotOpen() const override { return whyNotOpen_; }
  void Close() override;
  bool Lost() const override;
  void Play(std::shared_ptr<const DeviceSamples> samples) override;
  std::optional<Clock::time_point> EndHeardAt() const override;

  // Readable from any thread: since when an opening has been under way; nothing between openings.
  std::optional<Clock::time_point> OpeningSince() const;

 private:
  bool OpenNow();
  static void FillBuffer(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  DevicePace pace_;            // the device's thread's own while it is open
  bool threadRaised_ = false;  // likewise
  PlaybackTrack track_;
  std::string whyNotOpen_;
  static constexpr Clock::rep kNotOpening = -1;
  std::atomic<Clock::rep> openingSince_ = kNotOpening;  // since the clock's epoch
};

}  // namespace sound
