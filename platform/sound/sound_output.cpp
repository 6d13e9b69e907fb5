// The silent output and the one current output that the game plays through.
#include "platform/sound/sound_output.h"

namespace sound {

namespace {

class Silent : public SoundOutput {
 public:
  void Play(const resources::Resource&, uint32_t) override {}
};

// Constant-initialised, so code that runs before this file's statics still finds an output.
SoundOutput* current = nullptr;

}  // namespace

SoundOutput& SilentOutput() {
  static Silent silent;
  return silent;
}

void SetSoundOutput(SoundOutput& output) { current = &output; }

SoundOutput& CurrentSoundOutput() { return current ? *current : SilentOutput(); }

}  // namespace sound
