// Wave images decoded and converted to the one format the audio device is opened in.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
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

}  // namespace sound
