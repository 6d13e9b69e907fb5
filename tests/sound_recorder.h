// The quiet twin of the sound output for tests: keeps the names, flags and order of what it was
// asked to play, and plays nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/sound/sound_output.h"

namespace sound {

class SoundRecorder : public SoundOutput {
 public:
  struct Cue {
    std::string Name;
    uint32_t Flags = 0;
    bool operator==(const Cue&) const = default;
  };
  void Play(const resources::Resource& wave, uint32_t flags) override {
    cues_.push_back({std::string(wave.Name), flags});
  }
  const std::vector<Cue>& Cues() const { return cues_; }
  void Clear() { cues_.clear(); }

 private:
  std::vector<Cue> cues_;
};

}  // namespace sound
