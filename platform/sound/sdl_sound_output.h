// Plays wave images on an SDL audio device that is up only while sounds play.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sound/sound_output.h"

namespace sound {

class DecodedWave;

// An audio device that stays open wakes the process about ten times a second (and spins a core
// on a sink that does not block), so the device is opened for a sound and closed again after a
// quiet spell. Nothing here runs by itself: the owner's message loop asks MillisecondsUntilDue
// and calls RunDueWork when it is due.
class SdlSoundOutput : public SoundOutput {
 public:
  // programName heads the one line printed when no audio device opens.
  explicit SdlSoundOutput(std::string programName,
                          std::chrono::milliseconds quietSpell = std::chrono::milliseconds(1500));
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  void Play(const resources::Resource& wave, uint32_t flags) override;

  // 0 while a sound waits to start; nullopt while the audio is down; else the milliseconds until
  // it may be shut down.
  std::optional<uint32_t> MillisecondsUntilDue() const;
  // Starts the sound that waits for the device, or closes the device and SDL's audio once the
  // last sound has ended and the quiet spell has passed.
  void RunDueWork();

 private:
  using Clock = std::chrono::steady_clock;

  void Start(const DecodedWave& wave, uint32_t flags);
  bool BringUp(const SDL_AudioSpec& format);
  void ShutDown();
  void ReportNoDevice();
  void WaitUntilHeard(Clock::time_point heardBy);
  std::chrono::milliseconds Duration(uint32_t bytes) const;

  std::string programName_;
  std::chrono::milliseconds quietSpell_;
  bool audioInitialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  Clock::time_point quietAt_{};
  bool silent_ = false;  // no device would open: the rest of the run is silent
  std::unique_ptr<DecodedWave> waiting_;  // an asynchronous sound the closed device has yet to start
};

}  // namespace sound
