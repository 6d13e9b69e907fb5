// Where wave images go to be heard: the SDL audio device, silence, or a recorder in tests.
#pragma once

#include <cstdint>

#include "platform/resources/resources.h"

namespace sound {

// The old sound service's flags that this program passes.
inline constexpr uint32_t SND_SYNC = 0;   // return when the sound has been heard to its end
inline constexpr uint32_t SND_ASYNC = 1;  // start the sound and return at once

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Stops what plays, then plays the wave image; with SND_SYNC returns once it has ended.
  virtual void Play(const resources::Resource& wave, uint32_t flags) = 0;
};

// Plays nothing; the output until the program or a test sets another.
SoundOutput& SilentOutput();

void SetSoundOutput(SoundOutput& output);
SoundOutput& CurrentSoundOutput();

}  // namespace sound
