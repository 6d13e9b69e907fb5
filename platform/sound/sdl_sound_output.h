// Plays wave images on SDL's audio device, owned by a thread of its own that opens the device for
// a cue, or when a cue is about to come, and closes it again once the sounds have gone quiet.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/sound/cue_player.h"
#include "platform/sound/playback.h"
#include "platform/sound/sdl_audio_device.h"
#include "platform/sound/sound_output.h"

namespace sound {

// An open device wakes the process for every buffer, so it is open only while sounds play and for
// a quiet spell after. Opening takes milliseconds, more on a sound server: the owner thread opens
// it, so no cue holds up the handler that plays it and the first picture waits for nothing.
// Idle, the owner waits with no timeout.
class SdlSoundOutput : public SoundOutput {
 public:
  // When no audio device opens, it says so in one line and plays on silently.
  explicit SdlSoundOutput(std::chrono::milliseconds quietSpell = std::chrono::milliseconds(1500));
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  void Play(const resources::Resource& wave, uint32_t flags) override;
  // A cue may follow soon (a button is down): the device opens now.
  void ExpectCue();

  // Closes the device and stops the owner; it must come before SDL_Quit. Plays nothing after.
  void Close();

 private:
  std::shared_ptr<const DeviceSamples> Prepared(const resources::Resource& wave);

  // Converted once per image: the images live as long as the program.
  std::map<const uint8_t*, std::shared_ptr<const DeviceSamples>> prepared_;
  SdlAudioDevice device_;
  CuePlayer player_;
  SoundCommandQueue commands_;
  std::thread owner_;
};

}  // namespace sound
