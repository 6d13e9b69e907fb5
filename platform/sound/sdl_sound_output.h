// Plays wave images on an SDL audio device that a worker thread opens for a sound and closes
// again once the sounds have gone quiet.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sound/device_samples.h"
#include "platform/sound/playback_track.h"
#include "platform/sound/sound_output.h"

namespace sound {

// An open device wakes the process for every buffer, so it is open only while sounds play and for
// a quiet spell after. Opening takes milliseconds on a sound server: the worker opens it, so a cue
// never holds up the handler that plays it. SDL's audio stays initialised in between (its server
// connection sleeps until the server speaks), which spares a waiting cue the library's start-up.
// Idle, the worker waits with no timeout.
class SdlSoundOutput : public SoundOutput {
 public:
  // programName heads the one line printed when no audio device opens.
  explicit SdlSoundOutput(std::string programName,
                          std::chrono::milliseconds quietSpell = std::chrono::milliseconds(1500));
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  void Play(const resources::Resource& wave, uint32_t flags) override;

  // Stops the worker and closes SDL's audio; it must come before SDL_Quit. Plays nothing after.
  void Close();

  // True from the device's opening until its closing is over.
  bool DeviceOpen() const;

 private:
  using Clock = std::chrono::steady_clock;

  std::shared_ptr<const DeviceSamples> Prepared(const resources::Resource& wave);
  void Work();
  void StartPending(std::unique_lock<std::mutex>& lock);
  void ShutDown(std::unique_lock<std::mutex>& lock);
  SDL_AudioDeviceID OpenDevice();
  void ReportNoDevice();
  static void FillBuffer(void* self, Uint8* stream, int length);

  const std::string programName_;
  const std::chrono::milliseconds quietSpell_;
  PlaybackTrack track_;
  // Converted once per image: the images live as long as the program.
  std::map<const uint8_t*, std::shared_ptr<const DeviceSamples>> prepared_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the worker: a cue waits, or the quiet spell has moved
  std::condition_variable started_;  // a waiting cue: the worker has started or dropped its sound
  std::shared_ptr<const DeviceSamples> pending_;  // the newest cue that waits for the device
  uint64_t requested_ = 0;
  uint64_t handledRequest_ = 0;
  uint64_t handledTicket_ = 0;  // the track's ticket of that request, 0 if nothing plays it
  SDL_AudioDeviceID device_ = 0;
  bool playing_ = false;  // the device is open and its server still there
  bool stopping_ = false;
  Clock::time_point quietAt_{};

  // The worker's own.
  bool audioInitialised_ = false;
  bool reported_ = false;  // one line per spell without a device, not one per cue

  std::thread worker_;
};

}  // namespace sound
