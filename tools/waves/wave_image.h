// The byte layout of the game's wave images: RIFF/WAVE, 8000 Hz 8-bit mono PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace waves {

enum class FactChunk { kAbsent, kPresent };

// What follows the declared RIFF chunk, as the recorder that made the old images left it.
enum class Trailer { kNone, kInfoListAndDisplay, kDisplayOnly };

struct WaveLayout {
  FactChunk Fact = FactChunk::kAbsent;
  Trailer After = Trailer::kNone;
};

std::vector<uint8_t> BuildWaveImage(const std::vector<uint8_t>& samples, WaveLayout layout);

}  // namespace waves
